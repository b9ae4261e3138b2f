#include "ui/app.h"

#include <QFontMetrics>
#include <QSessionManager>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>

#include "core/settings.h"
#include "core/strings.h"
#include "platform/log.h"
#include "ui/autor.h"
#include "ui/fonts.h"
#include "ui/guard.h"
#include "ui/injection_notice.h"
#include "ui/konfiguracja.h"
#include "ui/titlebar.h"
#include "ui/uni1.h"

namespace {

// Keeps a window off the taskbar each time it is shown (its native window
// may be new, and the window manager reads the state at mapping).
class SkipTaskbarOnShow : public QObject {
 public:
  SkipTaskbarOnShow(Platform& platform, QObject* parent) : QObject(parent), platform_(platform) {}
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Show)
      platform_.SetSkipTaskbar(static_cast<WindowHandle>(static_cast<QWidget*>(watched)->winId()));
    return false;
  }

 private:
  Platform& platform_;
};

// The save at an end the program does not choose, set while the loop runs:
// the toolkit (and Xlib, for the backend's connection) ends the process with
// exit() when its X connection breaks (the X server went away, xkill), and
// exit runs this from atexit. What the program holds in memory is enough to
// save: no X call is made. The process then ends at once, as a saved end
// does (0), or 1 when the save failed: the static destructors that exit
// would run next may abort while the toolkit's event thread still runs.
std::function<bool()> abruptEndSave;

void SaveAtAbruptEnd() {
  std::function<bool()> save = std::move(abruptEndSave);
  abruptEndSave = nullptr;
  if (!save) return;
  const bool saved = save();
  std::fflush(nullptr);
  std::_Exit(saved ? 0 : 1);
}

}  // namespace

Application::Application(int& argc, char** argv) : QApplication(argc, argv) {}

bool Application::event(QEvent* event) {
  if (event->type() == QEvent::Quit && sessionEnd_) {
    sessionEnd_();
    return true;
  }
  return QApplication::event(event);
}

bool Application::notify(QObject* receiver, QEvent* event) {
  try {
    return QApplication::notify(receiver, event);
  } catch (const std::exception& error) {
    if (boxes_) ShowErrorBox(*boxes_, error);
  }
  return false;
}

int RunProgram(Application& app, const ProgramServices& services, const std::string& settingsPath) {
  Platform& platform = services.platform;
  OsServices& os = services.os;
  TimerService& timers = services.timers;
  InstallFontSubstitutions();
  Application::setQuitOnLastWindowClosed(false);

  const std::string exePath = os.ExecutablePath();
  QtBoxes boxes(QString::fromStdString(ProgramTitle(exePath)));
  app.SetBoxes(&boxes);
  timers.SetErrorHandler([&](const std::exception& error) { ShowErrorBox(boxes, error); });
  SettingsStore settings(settingsPath, services.files);
  // Set once the program is on its way out, so no other end saves again.
  bool ending = false;
  AppContext ctx{platform, os, settings, timers, boxes, [&ending] {
                   ending = true;
                   // Posted: whatever handler is running finishes first. exit,
                   // not quit: quit would send every window a close request
                   // and so run the close query a second time.
                   QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
                 }};

  // The taskbar choice is read once, from its own look at the file.
  const bool showOnTaskbar = settings.ReadFromFile(&TSettings::PokazNaPasku);

  auto Form1 = std::make_unique<TForm1>(ctx);
  boxes.SetOwner(Form1.get());  // boxes stay above the pad
  Form1->KeepOffTaskbar(!showOnTaskbar);
  Guarded(boxes, [&] { Form1->FormCreate(); });
  Form1->show();
  platform.FlushWindows();  // mapped now, not after the next loop turn
  // The caption's font (fontconfig's configuration, the font database, the
  // engine) loads while the window manager maps the pad, not once its first
  // expose has come.
  QFontMetrics(TitleBar::CaptionFont()).horizontalAdvance(Form1->windowTitle());

  // The about box and the dialog stay hidden until the pad shows one, so
  // each is built on first use, after the pad's first paint. Owned by the
  // pad, as Qt children: they go with it, and live on once built.
  SkipTaskbarOnShow* skipTaskbar = showOnTaskbar ? nullptr : new SkipTaskbarOnShow(platform, &app);
  TOautorze* Oautorze = nullptr;
  Form1->ShowOautorze = [&] {
    if (!Oautorze) {
      Oautorze = new TOautorze(ctx, Form1.get());
      if (skipTaskbar) Oautorze->installEventFilter(skipTaskbar);
    }
    Oautorze->exec();
  };
  TFormKonfiguracja* FormKonfiguracja = nullptr;
  Form1->ShowKonfiguracja = [&] {
    if (!FormKonfiguracja) {
      FormKonfiguracja = new TFormKonfiguracja(ctx, *Form1, Form1.get());
      if (skipTaskbar) FormKonfiguracja->installEventFilter(skipTaskbar);
    }
    FormKonfiguracja->ShowModal();
  };

  // The log-off query runs the same close query, once the session manager
  // lets the program ask; No cancels the log-off. Without that leave (a
  // save the manager asks for at a client's start, or a log-off that allows
  // no question) nothing is asked or saved here: the end, if it comes, saves.
  QObject::connect(&app, &QGuiApplication::commitDataRequest, [&](QSessionManager& manager) {
    if (ending || !manager.allowsInteraction()) return;
    bool canClose = false;
    try {
      canClose = Form1->FormCloseQuery();
    } catch (const std::exception& error) {
      ShowErrorBox(boxes, error);
    }
    if (!canClose) {
      // Not released: the toolkit hands the interaction back with the
      // cancel in one answer (a release first would end the interaction
      // as accepted, and the cancel would ask for another).
      manager.cancel();
      return;
    }
    manager.release();
    // Asked and saved: the manager's "die" that follows ends the program
    // without asking or saving again.
    ending = true;
  });

  // Said at start when keys cannot reach other programs as expected, and
  // again whenever that changes. The backend tells from within its own
  // handling: said from the loop instead.
  InjectionNotices notices(platform, boxes);
  QTimer::singleShot(0, [&] { notices.Say(); });
  platform.SetInjectionChanged([&] { QTimer::singleShot(0, &app, [&] { notices.Say(); }); });

  // An end asked for from outside (a signal) or forced on the program (its
  // X connection lost): no question, the save a close makes when the
  // settings say to remember them, once. False when that save failed.
  const auto saveAtEnd = [&]() -> bool {
    if (ending) return true;
    ending = true;
    if (!settings.Settings.ZapamietywacUstawienia) return true;
    try {
      settings.SaveSettings(*Form1);
      return true;
    } catch (const std::exception& error) {
      std::fprintf(stderr, "strzalik: %s\n", error.what());
      return false;
    }
  };
  // Already on its way out (the log-off's question answered Yes), it just
  // ends.
  const auto endFromOutside = [&](const std::string& why) {
    qCInfo(lcBackend, "%s: the program ends", why.c_str());
    QCoreApplication::exit(saveAtEnd() ? 0 : 1);
  };
  services.ends.SetHandler(endFromOutside);
  app.SetSessionEnd([&] { endFromOutside("the session manager's die"); });
  static const bool atExitSet = std::atexit(SaveAtAbruptEnd) == 0;
  if (atExitSet) abruptEndSave = saveAtEnd;

  const int code = app.exec();
  abruptEndSave = nullptr;

  // The windows go without any close query and without any save.
  platform.SetInjectionChanged(nullptr);
  app.SetBoxes(nullptr);
  app.SetSessionEnd(nullptr);
  timers.SetErrorHandler(nullptr);
  Form1.reset();
  return code;
}
