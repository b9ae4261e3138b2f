#include "ui/head_start.h"

#include <fontconfig/fontconfig.h>

#include <QDBusConnection>
#include <QFontDatabase>
#include <QFontMetrics>

#include "ui/titlebar.h"

HeadStart::HeadStart()
    : fonts_([application = application_.get_future()]() mutable {
        // One configuration for the process, loaded safely from any thread:
        // the toolkit's own call finds it loaded.
        FcInit();
        // Filled under the toolkit's lock, for every thread; nothing here
        // reads the font substitutions the main thread installs meanwhile.
        if (application.get()) QFontDatabase::families();
      }) {}

HeadStart::~HeadStart() {
  if (!told_) application_.set_value(false);
  fonts_.join();
  if (bus_.joinable()) bus_.join();
}

void HeadStart::WithApplication() {
  told_ = true;
  application_.set_value(true);
  // Qt keeps the connection, one for the process.
  bus_ = std::thread([] { QDBusConnection::sessionBus(); });
}

void LoadCaptionFont() {
  QFontMetrics(TitleBar::CaptionFont()).horizontalAdvance(QStringLiteral("Strzalik 2.1"));
}
