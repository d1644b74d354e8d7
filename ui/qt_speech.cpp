/*
 * Reads text aloud through a QTextToSpeech engine kept on a thread of its own. QtSpeech lives on
 * the window's thread and talks to a SpeechWorker on the engine's thread only through signals, so
 * Qt's default connection queues each call across the threads. Once the thread starts, the worker
 * picks an engine and a Mandarin voice and answers with ready or failed. Until then the
 * availability says the engine is starting, and a single-shot timer marks it as giving no answer.
 * Each speak carries a rising utterance number, so that a done from an earlier utterance does not
 * end the current one.
 */
#include "ui/qt_speech.h"

#include <QSet>
#include <QStringList>
#include <QTextToSpeech>
#include <QThread>
#include <QVoice>
#include <vector>

#include "ui/speech_environment.h"

namespace ui {
namespace {

constexpr const char* kStarting = "正在启动语音引擎，请稍候";
constexpr const char* kNoSound = "没有找到声音设备，不能朗读";
constexpr const char* kNoEngine = "没有安装语音引擎（speech-dispatcher），不能朗读";
constexpr const char* kEngineBroken = "语音引擎无法启动，不能朗读";
constexpr const char* kNoVoice = "语音引擎没有普通话语音（espeak-ng），不能朗读";
constexpr const char* kNoAnswer = "语音引擎没有响应，不能朗读";

// How long the window's end gives the engine's thread to finish before leaving it behind.
constexpr unsigned long kExitGraceMs = 200;

// Deleting a running QThread ends the program, so a thread stuck in the engine at exit is kept
// here, reachable, until the process ends.
void abandon(QThread* thread) {
  // The vector is made once and never deleted, so no thread put in it is ever destroyed while the
  // process runs.
  static auto* const stuck = new std::vector<QThread*>;
  stuck->push_back(thread);
}

}  // namespace

// Everything that touches the engine, on the engine's thread.
class SpeechWorker final : public QObject {
  Q_OBJECT

 public:
  explicit SpeechWorker(QString engine) : engine_(std::move(engine)) {}

  // Runs on the engine's thread, called by its started signal. With no engine named it takes
  // speechd when listed, else the first engine. value(0) gives an empty string for an empty list,
  // and that fails below.
  void start() {
    const QStringList engines = QTextToSpeech::availableEngines();
    QString engine = engine_;
    if (engine.isEmpty()) {
      engine = engines.contains(QStringLiteral("speechd")) ? QStringLiteral("speechd")
                                                            : engines.value(0);
    }
    if (engine.isEmpty() || !engines.contains(engine)) {
      emit failed(QString::fromUtf8(kNoEngine));
      return;
    }
    // Parented to the worker, so it goes when the worker is deleted at the thread's end.
    tts_ = new QTextToSpeech(engine, this);
    if (tts_->state() == QTextToSpeech::Error) {
      emit failed(QString::fromUtf8(kEngineBroken));
      return;
    }
    const QList<QVoice> voices = allVoices();
    std::vector<VoiceInfo> infos;
    infos.reserve(static_cast<std::size_t>(voices.size()));
    for (const QVoice& voice : voices) {
      // The index chooseMandarinVoice returns counts in the same order as voices, which is why
      // voices is indexed with it below.
      infos.push_back({voice.name().toStdString(), voice.locale().name().toStdString()});
    }
    const std::optional<std::size_t> chosen = chooseMandarinVoice(infos);
    if (!chosen) {
      emit failed(QString::fromUtf8(kNoVoice));
      return;
    }
    const QVoice& voice = voices[static_cast<qsizetype>(*chosen)];
    tts_->setVoice(voice);
    // Ready or Error after a say reports the utterance most recently handed to say(), including
    // when a stop ends it.
    connect(tts_, &QTextToSpeech::stateChanged, this, [this](QTextToSpeech::State state) {
      if (state == QTextToSpeech::Ready || state == QTextToSpeech::Error) emit done(utterance_);
    });
    // Sent only after the voice is set and the done connection made, so a say that follows it is
    // heard and reported.
    emit ready(voice.name());
  }

  // Before start() has succeeded, tts_ is null and the request is dropped.
  void say(const QString& text, int utterance) {
    if (tts_ == nullptr) return;
    utterance_ = utterance;
    tts_->say(text);
  }

  void stop() {
    if (tts_ != nullptr) tts_->stop(QTextToSpeech::BoundaryHint::Immediate);
  }

 signals:
  void ready(const QString& voice);
  void failed(const QString& reason);
  void done(int utterance);

 private:
  // The engine lists the voices of its current locale only, and speech-dispatcher files
  // espeak-ng's Chinese voices under a language Qt turns into the C locale: every locale is
  // asked in turn.
  QList<QVoice> allVoices() {
    // Voices are de-duplicated by name, so a voice listed under several locales appears once. The
    // engine is left on the last locale it listed.
    QList<QVoice> voices;
    QSet<QString> names;
    const auto collect = [&] {
      for (const QVoice& voice : tts_->availableVoices()) {
        if (names.contains(voice.name())) continue;
        names.insert(voice.name());
        voices << voice;
      }
    };
    collect();
    for (const QLocale& locale : tts_->availableLocales()) {
      tts_->setLocale(locale);
      collect();
    }
    return voices;
  }

  QString engine_;
  QTextToSpeech* tts_ = nullptr;
  int utterance_ = 0;
};

QtSpeech::QtSpeech() : QtSpeech(Options{}) {}

// The availability starts as unavailable with the starting message. Without sound output no thread
// is made, thread_ stays null, and the destructor does nothing.
QtSpeech::QtSpeech(Options options) {
  availability_ = {false, kStarting};
  const bool sound =
      options.soundOutput ? options.soundOutput() : soundOutputPresent(systemSoundPlaces());
  if (!sound) {
    availability_.reason = kNoSound;
    return;
  }
  thread_ = new QThread;
  auto* worker = new SpeechWorker(options.engine);
  worker->moveToThread(thread_);
  connect(thread_, &QThread::started, worker, &SpeechWorker::start);
  // The worker and, through its parent, the engine are deleted on the engine's thread once that
  // thread's loop ends.
  connect(thread_, &QThread::finished, worker, &QObject::deleteLater);
  connect(this, &QtSpeech::sayRequested, worker, &SpeechWorker::say);
  connect(this, &QtSpeech::stopRequested, worker, &SpeechWorker::stop);
  connect(worker, &SpeechWorker::ready, this, &QtSpeech::engineReady);
  connect(worker, &SpeechWorker::failed, this, &QtSpeech::engineFailed);
  connect(worker, &SpeechWorker::done, this, &QtSpeech::utteranceDone);
  answerTimer_.setSingleShot(true);
  // On timeout the speech becomes unavailable. A later engineReady still overwrites this with
  // available.
  connect(&answerTimer_, &QTimer::timeout, this, [this] { unavailable(kNoAnswer); });
  // Started before the thread, so the wait covers the whole of start().
  answerTimer_.start(options.answerTimeoutMs);
  thread_->start();
}

QtSpeech::~QtSpeech() {
  if (thread_ == nullptr) return;
  emit stopRequested();
  thread_->quit();
  // wait() returns false when the thread is still inside the engine after the grace period. It is
  // then left running rather than deleted.
  if (thread_->wait(kExitGraceMs)) {
    delete thread_;
  } else {
    abandon(thread_);
  }
}

void QtSpeech::speak(const std::string& text) {
  if (!availability_.available) return;
  // Example: speak #1, then stop, then speak #2. A done(1) from the stopped utterance reaches
  // utteranceDone with utterance_ already 2 and is dropped.
  ++utterance_;
  state_ = State::Speaking;
  emit sayRequested(QString::fromStdString(text), utterance_);
  changed();
}

void QtSpeech::stop() {
  // Nothing is sent to the engine when nothing is speaking.
  if (state_ == State::Idle) return;
  state_ = State::Idle;
  emit stopRequested();
  changed();
}

void QtSpeech::unavailable(std::string reason) {
  availability_ = {false, std::move(reason)};
  state_ = State::Idle;
  changed();
}

void QtSpeech::engineReady(const QString& voice) {
  answerTimer_.stop();
  voiceName_ = voice.toStdString();
  // Makes the speech available even when the answer timer has already fired.
  availability_ = {true, {}};
  changed();
}

void QtSpeech::engineFailed(const QString& reason) {
  answerTimer_.stop();
  unavailable(reason.toStdString());
}

void QtSpeech::utteranceDone(int utterance) {
  // A stale number, or a done after stop() has already set Idle, changes nothing.
  if (utterance != utterance_ || state_ == State::Idle) return;
  state_ = State::Idle;
  changed();
}

}  // namespace ui

#include "qt_speech.moc"
