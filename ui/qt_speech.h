#pragma once
// Reading aloud through Qt TextToSpeech (on Linux its speech-dispatcher engine with espeak-ng).
//
// The engine lives on a thread of its own: speech-dispatcher takes seconds to list its voices,
// and a daemon that has lost its sound device can leave a call hanging for good. The window
// therefore never waits for the engine: until the engine has answered the speech is not
// available, and at exit a thread still stuck in the engine is left behind rather than joined.

#include <QObject>
#include <QString>
#include <QTimer>
#include <functional>
#include <string>

#include "ui/speech.h"

class QThread;

namespace ui {

class QtSpeech final : public QObject, public Speech {
  Q_OBJECT

 public:
  struct Options {
    // The TextToSpeech engine to use; empty: speech-dispatcher where it is installed, else
    // the first engine Qt offers.
    QString engine;
    // Whether there is a sound device to speak on. Without one the engine is not even started:
    // speech-dispatcher would accept the text and never finish it.
    std::function<bool()> soundOutput;
    // How long the engine may take to answer before the button says that it gave none; an
    // answer that comes later still makes the speech available.
    int answerTimeoutMs = 30000;
  };

  QtSpeech();
  explicit QtSpeech(Options options);
  ~QtSpeech() override;

  void speak(const std::string& text) override;
  void stop() override;
  State state() const override { return state_; }
  Availability availability() const override { return availability_; }

  // The voice chosen, empty until the engine has answered.
  const std::string& voiceName() const { return voiceName_; }

 signals:
  void sayRequested(const QString& text, int utterance);
  void stopRequested();

 private:
  void unavailable(std::string reason);
  void engineReady(const QString& voice);
  void engineFailed(const QString& reason);
  void utteranceDone(int utterance);

  QThread* thread_ = nullptr;
  QTimer answerTimer_;
  State state_ = State::Idle;
  Availability availability_;
  std::string voiceName_;
  int utterance_ = 0;
};

}  // namespace ui
