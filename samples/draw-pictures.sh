#!/usr/bin/env bash
# Draws every picture of the two sample banks with ImageMagick into km1/picture and
# km4/picture. The output is committed; run this again after changing a drawing.
# Every file is written with -strip so that a rerun gives the same bytes. The BMPs come in the
# kinds Windows banks hold: 24-bit and 8-bit uncompressed, and 8-bit run-length encoded.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
font=Noto-Sans-CJK-SC-Bold
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

red='#c8102e'
blue='#1f5fbf'
yellow='#f5c400'
green='#12733a'
asphalt='#55585e'
grass='#7fae5a'
sky='#b9d7ee'

# Vertices of a regular polygon: centre x, y, radius, corner count, angle of the first corner.
ngon() {
  awk -v cx="$1" -v cy="$2" -v r="$3" -v n="$4" -v a0="$5" 'BEGIN {
    for (i = 0; i < n; i++) {
      a = (a0 + 360 * i / n) * 3.14159265358979 / 180
      printf "%.1f,%.1f ", cx + r * cos(a), cy + r * sin(a)
    }
  }'
}

# A walking person about 120 units tall centred on x, y.
walker() {
  echo "push graphic-context translate $1,$2 scale $3,$3 fill none stroke $4 stroke-width 10
    stroke-linecap round stroke-linejoin round line 0,-30 3,12 polyline -20,-2 -4,-24 18,-6
    polyline -18,55 -2,14 polyline 6,14 14,32 26,52 stroke none fill $4 circle 0,-46 0,-35
    pop graphic-context"
}

# A car seen from above, its front pointing at the given angle (0 = up).
car_top() {
  echo "push graphic-context translate $1,$2 rotate $3 stroke '#222222' stroke-width 2
    fill '$4' roundrectangle -17,-32 17,32 7,7 fill '#bfe3f2' roundrectangle -13,-17 13,-6 3,3
    roundrectangle -12,16 12,23 3,3 pop graphic-context"
}

# A car seen from behind, with its two rear lamps in the given colours.
car_rear() {
  echo "push graphic-context translate $1,$2 scale $3,$3 stroke '#222222' stroke-width 2
    fill '#2b2b2b' rectangle -82,30 -56,52 rectangle 56,30 82,52
    fill '$4' polygon -62,-40 62,-40 48,-82 -48,-82 fill '#8fb3c8' polygon -52,-45 52,-45 42,-76 -42,-76
    fill '$4' roundrectangle -90,-42 90,38 10,10
    fill '$5' roundrectangle -84,-30 -52,-10 4,4 fill '$6' roundrectangle 52,-30 84,-10 4,4
    fill white rectangle -28,6 28,26 pop graphic-context"
}

# A school bus seen from above, its front up, with its hazard lamps on and its stop sign swung
# out on the driver's side.
schoolbus_top() {
  echo "push graphic-context translate $1,$2 stroke '#222222' stroke-width 2
    fill '$yellow' roundrectangle -23,-68 23,68 6,6 fill '#bfe3f2' roundrectangle -19,-62 19,-48 3,3
    fill '#ffaa00' circle -18,-64 -18,-60 circle 18,-64 18,-60 circle -18,64 -18,60 circle 18,64 18,60
    stroke none fill black font '$font' font-size 18 text -9,-10 '校' text -9,14 '车'
    fill '#777777' rectangle -38,-42 -23,-38
    fill '$red' stroke white stroke-width 2 polygon $(ngon -50 -40 14 8 22.5)
    stroke none fill white font-size 14 text -57,-34 '停' pop graphic-context"
}

# Sky, grass and a straight road running away from the viewer.
road_view() {
  local w=$1 h=$2 top=$(($2 * 2 / 5))
  echo "fill '$sky' rectangle 0,0 $w,$top fill '$grass' rectangle 0,$top $w,$h
    fill '$asphalt' polygon $((w / 20)),$h $((w * 19 / 20)),$h $((w * 53 / 100)),$top $((w * 47 / 100)),$top
    stroke white stroke-width 3 stroke-dasharray 18,14 line $((w / 2)),$h $((w / 2)),$top"
}

circle_sign() { # file, fill, ring colour, extra drawing
  convert -size 240x240 xc:white -fill "$2" -stroke "$3" -strokewidth 20 \
    -draw "circle 120,120 120,22" -stroke none -draw "$4" "$work/$1"
}

warning_sign() { # file, drawing inside
  convert -size 240x240 xc:white -fill black -draw "polygon $(ngon 120 138 118 3 -90)" \
    -fill "$yellow" -draw "polygon $(ngon 120 138 100 3 -90)" -draw "$2" "$work/$1"
}

slash="stroke '$red' stroke-width 16 line 56,56 184,184"

draw_signs() {
  convert -size 240x240 xc:white -fill "$red" -stroke white -strokewidth 6 \
    -draw "polygon $(ngon 120 120 112 8 22.5)" -stroke none -fill white -font "$font" \
    -pointsize 112 -gravity center -annotate +0-4 '停' "$work/stop.gif"
  convert -size 240x240 xc:white -fill "$red" -draw "polygon $(ngon 120 92 118 3 90)" \
    -fill white -draw "polygon $(ngon 120 92 84 3 90)" -fill black -font "$font" \
    -pointsize 64 -gravity center -annotate +0-36 '让' "$work/yield.gif"
  circle_sign speed40.gif white "$red" "font $font font-size 104 fill black gravity center text 0,-6 '40'"
  circle_sign endspeed40.gif white '#333333' "font $font font-size 104 fill '#777777' gravity center
    text 0,-6 '40' stroke '#222222' stroke-width 5 line 66,70 170,174 line 76,58 182,164 line 56,84 158,186"
  circle_sign minspeed60.gif "$blue" "$blue" "font $font font-size 104 fill white gravity center text 0,-6 '60'"
  circle_sign noentry.gif "$red" "$red" "fill white rectangle 40,102 200,138"
  circle_sign noway.gif white "$red" ""
  circle_sign noparking.gif "$blue" "$red" "$slash line 184,56 56,184"
  circle_sign nolongparking.gif "$blue" "$red" "$slash"
  circle_sign noleft.gif white "$red" "fill none stroke black stroke-width 18 polyline 138,196 138,106 92,106
    stroke none fill black polygon 60,106 96,78 96,134 $slash"
  circle_sign nouturn.gif white "$red" "fill none stroke black stroke-width 16 path 'M 146,196 L 146,104
    A 28,28 0 0 0 90,104 L 90,128' stroke none fill black polygon 68,126 112,126 90,160 $slash"
  circle_sign straight.gif "$blue" "$blue" "fill white rectangle 106,110 134,196 polygon 120,42 170,112 70,112"
  circle_sign keepright.gif "$blue" "$blue" "translate 120,120 rotate 135 fill white
    rectangle -14,-10 14,74 polygon 0,-76 50,-6 -50,-6"
  circle_sign heightlimit.gif white "$red" "fill black polygon 92,40 148,40 120,66 polygon 92,200 148,200 120,174
    font $font font-size 60 gravity center text 0,-4 '3.5m'"
  warning_sign crossroad.gif "fill black rectangle 110,84 130,196 rectangle 66,130 174,150"
  warning_sign pedestrian.gif "$(walker 118 152 0.85 black)"
  warning_sign sharpleft.gif "fill none stroke black stroke-width 18 path 'M 134,200 L 134,150
    Q 134,118 98,118' stroke none fill black polygon 70,118 102,94 102,142"
  warning_sign steepdown.gif "fill black polygon 66,194 66,154 174,186 174,194
    font $font font-size 34 gravity center text 0,8 '10%'"
  convert -size 240x240 xc:white -fill "$blue" -draw "roundrectangle 10,10 230,230 18,18" \
    -fill white -font "$font" -pointsize 190 -gravity center -annotate +0-10 'P' "$work/parking.gif"
  convert -size 240x240 xc:white -fill "$blue" -draw "roundrectangle 10,10 230,230 18,18" \
    -fill white -draw "polygon $(ngon 120 142 100 3 -90)" \
    -fill black -draw "rectangle 62,178 80,188 rectangle 92,178 110,188 rectangle 122,178 140,188
      rectangle 152,178 170,188" -draw "$(walker 120 128 0.72 black)" "$work/crosswalk.gif"
  convert -size 420x220 xc:white -fill "$green" -draw "roundrectangle 6,6 414,214 14,14" \
    -fill none -stroke white -strokewidth 5 -draw "roundrectangle 16,16 404,204 10,10" \
    -stroke none -fill white -font "$font" -pointsize 72 -draw "text 44,112 '出口'" \
    -pointsize 40 -draw "text 48,176 'EXIT  500 m'" \
    -draw "translate 330,92 rotate 45 rectangle -12,-6 12,58 polygon 0,-52 38,-4 -38,-4" \
    -type Palette -compress None "BMP3:$work/exit.bmp"
}

draw_signals() {
  local lit_red='#ff2a2a' dim_red='#4a1010' lit_yellow='#ffcc00' dim_yellow='#4a3d00'
  local lit_green='#22dd55' dim_green='#0f3a1c'
  lamp3() { # file, top, middle, bottom lamp colours
    convert -size 220x300 "xc:$sky" -fill '#777777' -draw "rectangle 104,270 116,300" \
      -fill '#1e1e1e' -draw "roundrectangle 60,10 160,280 16,16" \
      -fill "$2" -draw "circle 110,55 110,20" -fill "$3" -draw "circle 110,145 110,110" \
      -fill "$4" -draw "circle 110,235 110,200" "$work/$1"
  }
  lamp3 redlight.gif "$lit_red" "$dim_yellow" "$dim_green"
  lamp3 "yellow-on.gif" "$dim_red" "$lit_yellow" "$dim_green"
  lamp3 "yellow-off.gif" "$dim_red" "$dim_yellow" "$dim_green"
  convert -delay 50 -loop 0 "$work/yellow-on.gif" "$work/yellow-off.gif" "$work/flashyellow.gif"

  convert -size 340x200 "xc:$sky" -fill '#1e1e1e' -draw "roundrectangle 20,40 320,160 16,16" \
    -fill '#111111' -draw "circle 75,100 75,60 circle 170,100 170,60 circle 265,100 265,60" \
    -fill "$lit_red" -draw "polygon 45,100 75,74 75,90 102,90 102,110 75,110 75,126" \
    -fill "$lit_green" -draw "polygon 170,70 196,100 180,100 180,130 160,130 160,100 144,100" \
    -fill "$dim_green" -draw "polygon 295,100 265,74 265,90 238,90 238,110 265,110 265,126" \
    "$work/arrowlights.gif"

  rail() { # file, left lamp, right lamp
    convert -size 300x260 "xc:$sky" -fill '#777777' -draw "rectangle 144,60 156,260" \
      -fill white -stroke "$red" -strokewidth 3 \
      -draw "translate 150,40 rotate 30 rectangle -90,-10 90,10" \
      -draw "translate 150,40 rotate -30 rectangle -90,-10 90,10" -stroke none \
      -fill '#1e1e1e' -draw "roundrectangle 50,110 250,180 30,30" \
      -fill "$2" -draw "circle 95,145 95,118" -fill "$3" -draw "circle 205,145 205,118" "$work/$1"
  }
  rail rail-a.gif "$lit_red" "$dim_red"
  rail rail-b.gif "$dim_red" "$lit_red"
  convert -delay 60 -loop 0 "$work/rail-a.gif" "$work/rail-b.gif" "$work/railway.gif"

  rear() { # file, left lamp, right lamp
    convert -size 320x240 xc:white -draw "$(road_view 320 240)" \
      -draw "$(car_rear 160 150 1.1 "#3a6fb0" "$2" "$3")" "$work/$1"
  }
  rear hazard-on.gif '#ffaa00' '#ffaa00'
  rear hazard-off.gif '#7a2020' '#7a2020'
  rear left-on.gif '#ffaa00' '#7a2020'
  convert -delay 50 -loop 0 "$work/hazard-on.gif" "$work/hazard-off.gif" "$work/hazard.gif"
  convert -delay 50 -loop 0 "$work/left-on.gif" "$work/hazard-off.gif" "$work/leftsignal.gif"
}

draw_dashboard() {
  convert -size 240x180 xc:black -fill none -stroke '#ffb000' -strokewidth 8 \
    -draw "circle 120,90 120,40" -draw "arc 40,20 100,160 110,250" -draw "arc 140,20 200,160 -70,70" \
    -stroke none -fill '#ffb000' -font "$font" -pointsize 38 -gravity center -annotate +0-2 'ABS' \
    -type TrueColor -compress None "BMP3:$work/abs.bmp"
  convert -size 240x180 xc:black -fill none -stroke '#ff2020' -strokewidth 8 \
    -draw "circle 120,90 120,40" -draw "arc 40,20 100,160 110,250" -draw "arc 140,20 200,160 -70,70" \
    -stroke none -fill '#ff2020' -font "$font" -pointsize 64 -gravity center -annotate +0-4 'P' \
    "$work/parkingbrake.gif"
}

draw_markings() {
  # Three approach lanes of a junction, each with its guide arrow, the stop line on top.
  convert -size 600x300 "xc:$grass" -fill "$asphalt" -draw "rectangle 100,0 500,300" \
    -fill "$yellow" -draw "rectangle 96,0 100,300 rectangle 104,0 108,300" \
    -fill white -draw "rectangle 108,56 500,64" \
    -draw "rectangle 236,64 240,300 rectangle 368,64 372,300 rectangle 496,0 500,300" \
    -draw "rectangle 166,180 180,260 polygon 180,180 180,150 140,150 140,134 112,164 140,194 140,180" \
    -draw "rectangle 297,150 311,260 polygon 304,110 328,150 280,150" \
    -draw "rectangle 428,180 442,260 polygon 428,180 428,150 468,150 468,134 496,164 468,194 468,180" \
    -draw "$(car_top 304 290 0 '#c03030')" -quality 80 -strip "$work/lanearrows.jpg"

  convert -size 400x260 "xc:$grass" -fill "$asphalt" -draw "rectangle 80,0 320,260" \
    -fill "$yellow" -draw "rectangle 193,0 197,260 rectangle 203,0 207,260" \
    -fill white -draw "rectangle 80,0 84,260 rectangle 316,0 320,260" \
    -draw "$(car_top 260 190 0 '#2f66c0')" -draw "$(car_top 140 70 180 '#d0a020')" \
    -quality 80 -strip "$work/doubleyellow.jpg"

  convert -size 320x240 "xc:$grass" -fill "$asphalt" -draw "rectangle 60,0 260,240" \
    -fill "$yellow" -draw "rectangle 154,0 158,240" \
    -draw "rectangle 164,0 168,30 rectangle 164,60 168,100 rectangle 164,130 168,170 rectangle 164,200 168,240" \
    -fill white -draw "rectangle 60,0 63,240 rectangle 257,0 260,240" \
    -draw "$(car_top 212 180 0 '#2f66c0')" -type Palette "BMP3:$work/dashsolid.bmp"

  convert -size 220x140 xc:none -stroke "$yellow" -strokewidth 4 \
    -draw "$(for i in $(seq -140 28 220); do echo "line $i,0 $((i + 140)),140 line $((i + 140)),0 $i,140"; done)" \
    -fill none -draw "rectangle 2,2 218,138" "$work/gridpattern.png"
  convert -size 400x300 "xc:$grass" -fill "$asphalt" \
    -draw "rectangle 130,0 270,300 rectangle 0,80 400,220" \
    -fill white -draw "rectangle 130,232 200,238" "$work/gridpattern.png" -geometry +90+80 -composite \
    -draw "$(car_top 165 272 0 '#c03030')" -quality 80 -strip "$work/gridbox.jpg"

  convert -size 400x300 "xc:$grass" -fill "$asphalt" -draw "rectangle 80,0 320,300" \
    -fill white -draw "$(for x in $(seq 90 24 306); do echo "rectangle $x,30 $((x + 12)),90"; done)" \
    -fill none -stroke white -strokewidth 4 -draw "polygon 260,140 282,190 260,240 238,190" \
    -stroke none -fill "$yellow" -draw "rectangle 198,100 202,300" \
    -fill white -draw "rectangle 80,0 84,300 rectangle 316,0 320,300" \
    -quality 80 -strip "$work/diamond.jpg"

  convert -size 400x300 "xc:$grass" -fill "$asphalt" -draw "rectangle 40,0 360,300" \
    -fill white -draw "rectangle 146,0 149,40 rectangle 146,80 149,120 rectangle 146,160 149,200 rectangle 146,240 149,280" \
    -fill "$yellow" -draw "rectangle 252,0 256,40 rectangle 252,80 256,120 rectangle 252,160 256,200 rectangle 252,240 256,280" \
    -fill white -draw "rectangle 40,0 43,300 rectangle 357,0 360,300" \
    -fill "$yellow" -font "$font" -pointsize 30 -draw "text 276,130 '公交'" -draw "text 276,168 '专用'" \
    -draw "$(car_top 98 210 0 '#2f66c0')" -quality 80 -strip "$work/buslane.jpg"

  convert -size 320x240 "xc:$grass" -fill "$asphalt" -draw "rectangle 0,20 320,120 rectangle 110,120 210,240" \
    -fill white -draw "$(for x in 112 136 160 184; do echo "rectangle $x,126 $((x + 14)),130 rectangle $x,136 $((x + 14)),140"; done)" \
    -fill none -stroke white -strokewidth 4 -draw "polygon 136,160 184,160 160,196" \
    -stroke none -fill white -draw "rectangle 0,68 30,72 rectangle 60,68 90,72 rectangle 230,68 260,72 rectangle 290,68 320,72" \
    -draw "$(car_top 185 222 0 '#c03030')" -type Palette "BMP3:$work/yieldline.bmp"
}

draw_scenes() {
  convert -size 400x260 xc:white -draw "$(road_view 400 260)" \
    -draw "$(car_rear 215 175 0.8 '#555555' '#ff3030' '#ff3030')" \
    \( -size 400x260 xc:'#dddddd' -alpha set -channel A -evaluate set 72% +channel \) -composite \
    -fill '#ff5050' -draw "circle 158,162 158,154 circle 272,162 272,154" \
    -blur 0x2 -quality 80 -strip "$work/fog.jpg"

  convert -size 400x260 xc:white -draw "$(road_view 400 260)" \
    -fill white -draw "polygon 70,170 330,170 344,196 56,196" -fill "$asphalt" \
    -draw "$(for x in $(seq 84 34 320); do echo "rectangle $x,170 $((x + 17)),196"; done)" \
    -draw "$(walker 250 128 0.55 '#c02020')" -quality 80 -strip "$work/zebra.jpg"

  # The school bus stopped at the right kerb, seen from above: one lane each way, where the car
  # behind it waits, and two lanes each way, where the cars behind it and beside it slow down.
  convert -size 360x300 "xc:$grass" -fill "$asphalt" -draw "rectangle 80,0 280,300" \
    -fill white -draw "rectangle 80,0 83,300 rectangle 277,0 280,300" \
    -fill "$yellow" -draw "$(for y in $(seq 0 50 260); do echo "rectangle 178,$y 182,$((y + 25))"; done)" \
    -draw "$(car_top 130 70 180 '#2f66c0')" -draw "$(schoolbus_top 250 110)" \
    -draw "$(car_top 250 250 0 '#c03030')" -quality 80 -strip "$work/schoolbus-one-lane.jpg"

  convert -size 440x300 "xc:$grass" -fill "$asphalt" -draw "rectangle 40,0 400,300" \
    -fill white -draw "rectangle 40,0 43,300 rectangle 397,0 400,300" \
    -draw "$(for y in $(seq 0 50 260); do echo "rectangle 128,$y 132,$((y + 25)) rectangle 308,$y 312,$((y + 25))"; done)" \
    -fill "$yellow" -draw "rectangle 213,0 217,300 rectangle 223,0 227,300" \
    -draw "$(car_top 85 70 180 '#2f66c0')" -draw "$(schoolbus_top 370 110)" \
    -draw "$(car_top 370 250 0 '#c03030')" -draw "$(car_top 265 215 0 '#d0a020')" \
    -quality 80 -strip "$work/schoolbus-two-lanes.jpg"

  convert -size 560x200 "xc:$grass" -fill "$asphalt" -draw "rectangle 0,40 560,170" \
    -fill white -draw "$(for x in $(seq 0 60 540); do echo "rectangle $x,103 $((x + 30)),107"; done)" \
    -draw "rectangle 0,136 560,139" \
    -draw "$(car_top 470 154 90 '#3a6fb0')" \
    -fill "$red" -draw "polygon $(ngon 80 150 16 3 -90)" -fill white -draw "polygon $(ngon 80 150 8 3 -90)" \
    -fill none -stroke black -strokewidth 2 -draw "line 96,186 430,186" -stroke none -fill black \
    -draw "polygon 96,186 108,180 108,192 polygon 430,186 418,180 418,192" \
    -font "$font" -pointsize 22 -draw "text 224,28 '车流方向 →'" -draw "text 236,180 '? 米'" \
    -quality 80 -strip "$work/warningtriangle.jpg"

  convert -size 400x260 xc:'#0b1228' -fill '#0e2a12' -draw "rectangle 0,104 400,260" \
    -fill '#2a2c30' -draw "polygon 20,260 380,260 212,104 188,104" \
    -stroke '#bbbbbb' -strokewidth 3 -draw "stroke-dasharray 18,14 line 200,260 200,104" -stroke none \
    -fill '#333a44' -draw "roundrectangle 174,112 226,142 6,6" \
    \( -size 400x260 xc:none -fill white -draw "circle 180,130 180,122 circle 220,130 220,122" -blur 0x12 \) -composite \
    -fill white -draw "circle 180,130 180,124 circle 220,130 220,124" \
    -quality 80 -strip "$work/nightmeet.jpg"

  convert -size 360x360 "xc:$grass" -fill "$asphalt" -draw "rectangle 120,0 240,360 rectangle 0,120 360,240" \
    -fill "$yellow" -draw "rectangle 178,0 182,110 rectangle 178,250 182,360 rectangle 0,178 110,182 rectangle 250,178 360,182" \
    -fill white -draw "rectangle 182,246 240,250 rectangle 120,110 178,114" \
    -draw "$(car_top 210 300 0 '#c03030')" -draw "$(car_top 150 60 180 '#2f66c0')" \
    -fill none -stroke white -strokewidth 3 -draw "stroke-dasharray 10,8 path 'M 210,262 Q 178,172 126,150'" \
    -draw "stroke-dasharray 10,8 line 150,98 150,300" -stroke none -fill white \
    -draw "polygon 112,150 128,140 128,160 polygon 150,314 140,298 160,298" \
    -font "$font" -pointsize 28 -fill black -draw "text 244,312 'A'" -draw "text 96,70 'B'" \
    -quality 80 -strip "$work/leftturn.jpg"

  convert -size 480x240 "xc:$grass" -fill "$asphalt" -draw "rectangle 0,30 480,150" \
    -draw "polygon 0,240 60,240 240,150 330,150 330,190 200,190" \
    -fill white -draw "$(for x in $(seq 0 60 420); do echo "rectangle $x,88 $((x + 30)),92"; done)" \
    -draw "rectangle 0,30 480,33 rectangle 330,150 480,153" \
    -draw "$(for x in 200 240 280; do echo "rectangle $x,148 $((x + 24)),152"; done)" \
    -draw "$(car_top 150 205 60 '#c03030')" -draw "$(car_top 380 120 90 '#2f66c0')" \
    -font "$font" -pointsize 20 -fill black -draw "text 210,225 '加速车道'" \
    -quality 80 -strip "$work/merge.jpg"

  convert -size 400x260 xc:white -draw "$(road_view 400 260)" \
    -fill '#3f4d5c' -draw "ellipse 280,225 50,14 0,360" \
    -draw "$(walker 346 170 0.5 '#333333')" -fill '#c03030' -draw "arc 318,126 374,160 180,360" \
    -stroke '#e6eef6' -strokewidth 1 \
    -draw "$(for i in $(seq 0 37); do x=$(( (i * 97) % 400 )); y=$(( (i * 61) % 240 )); echo "line $x,$y $((x - 6)),$((y + 18))"; done)" \
    -quality 80 -strip "$work/rain.jpg"

  convert -size 360x300 "xc:$grass" -fill "$asphalt" -draw "rectangle 20,0 340,300" \
    -fill white -draw "$(for y in $(seq 0 50 260); do echo "rectangle 98,$y 102,$((y + 25)) rectangle 178,$y 182,$((y + 25))"; done)" \
    -draw "rectangle 256,0 260,300 rectangle 20,0 23,300 rectangle 337,0 340,300" \
    -draw "$(car_top 140 90 0 '#d0a020')" -draw "$(car_top 298 200 0 '#c03030')" \
    -fill white -font "$font" -pointsize 18 -draw "text 280,40 '应急'" -draw "text 280,64 '车道'" \
    -quality 80 -strip "$work/emergencylane.jpg"

  convert -size 400x260 xc:white -draw "$(road_view 400 260)" \
    -fill '#eef2f6' -draw "polygon 20,260 380,260 212,104 188,104" \
    -fill '#8a9098' -draw "polygon 110,260 140,260 198,104 196,104 polygon 260,260 290,260 206,104 204,104" \
    -fill '#f4f8fb' -draw "rectangle 0,104 400,112" \
    -draw "$(car_rear 200 160 0.55 '#6a3fa0' '#ff3030' '#ff3030')" \
    -fill white -draw "$(for i in $(seq 0 44); do x=$(( (i * 89) % 400 )); y=$(( (i * 53) % 250 )); echo "circle $x,$y $((x + 2)),$y"; done)" \
    -quality 80 -strip "$work/snow.jpg"

  convert -size 360x360 "xc:$grass" -fill "$asphalt" -draw "rectangle 140,0 220,360 rectangle 0,140 360,220" \
    -draw "circle 180,180 180,50" -fill "$grass" -stroke white -strokewidth 3 -draw "circle 180,180 180,110" \
    -stroke none -draw "$(car_top 200 320 0 '#c03030')" -draw "$(car_top 103 244 140 '#2f66c0')" \
    -fill none -stroke white -strokewidth 3 -draw "stroke-dasharray 8,6 path 'M 128,274 Q 142,288 160,292'" \
    -stroke none -fill white -draw "polygon 172,296 156,300 161,284" \
    -font "$font" -pointsize 26 -fill black -draw "text 232,330 'A'" -draw "text 62,292 'B'" \
    -type Palette "BMP3:$work/roundabout.bmp"

  convert -size 400x300 "xc:$grass" -fill "$asphalt" -draw "rectangle 100,0 300,300 rectangle 300,40 400,160" \
    -fill '#f2a0a0' -draw "polygon 236,120 300,130 300,260 250,250" \
    -draw "push graphic-context translate 226,170 rotate 20 stroke '#222222' stroke-width 2 fill '#dd7a20'
      rectangle -22,-70 22,-30 fill '#cccccc' rectangle -24,-26 24,90 pop graphic-context" \
    -draw "$(walker 272 190 0.35 '#1a1a8a')" \
    -fill none -stroke '#1a1a8a' -strokewidth 3 -draw "circle 266,214 266,204 circle 284,214 284,204" \
    -quality 80 -strip "$work/truckturn.jpg"
}

# Copies the drawn pictures a bank uses into its folder; names with a folder land in it.
install_pictures() {
  local dest="$here/$1/picture" name
  shift
  rm -rf "$dest"
  for name in "$@"; do
    mkdir -p "$(dirname "$dest/$name")"
    cp "$work/$(basename "$name")" "$dest/$name"
  done
}

draw_signs
draw_signals
draw_dashboard
draw_markings
draw_scenes

install_pictures km1 signs/stop.gif signs/yield.gif signs/speed40.gif endspeed40.gif minspeed60.gif \
  noentry.gif noway.gif noparking.gif nolongparking.gif noleft.gif nouturn.gif straight.gif \
  keepright.gif heightlimit.gif crossroad.gif pedestrian.gif sharpleft.gif steepdown.gif parking.gif \
  crosswalk.gif exit.bmp redlight.gif flashyellow.gif arrowlights.gif railway.gif abs.bmp \
  parkingbrake.gif lanearrows.jpg doubleyellow.jpg dashsolid.bmp gridbox.jpg diamond.jpg buslane.jpg \
  yieldline.bmp
install_pictures km4 signs/stop.gif signs/yield.gif pedestrian.gif crosswalk.gif flashyellow.gif \
  railway.gif hazard.gif leftsignal.gif fog.jpg zebra.jpg schoolbus-one-lane.jpg schoolbus-two-lanes.jpg \
  warningtriangle.jpg nightmeet.jpg leftturn.jpg merge.jpg rain.jpg emergencylane.jpg snow.jpg \
  roundabout.bmp truckturn.jpg gridbox.jpg
