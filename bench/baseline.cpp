// The yardstick for the pad's start-up, memory and idle cost: a bare Qt
// Widgets window of about the pad's size with two buttons, started the same
// way (xcb, no high-DPI scaling) and doing nothing else.
#include <QApplication>
#include <QHBoxLayout>
#include <QPushButton>
#include <QWidget>

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "xcb");
  qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
  QApplication app(argc, argv);
  QWidget window;
  window.setWindowTitle("baseline");
  auto* layout = new QHBoxLayout(&window);
  layout->addWidget(new QPushButton("<"));
  layout->addWidget(new QPushButton(">"));
  window.setGeometry(800, 100, 300, 150);
  window.show();
  return app.exec();
}
