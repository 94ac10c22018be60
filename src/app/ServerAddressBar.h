#pragma once
// The bar under the dashboard that shows the server's IP address: the override from the settings,
// confirmed among the computer's addresses when it has several, else the address detected. A
// double-click copies the address to the clipboard, as do Enter, Space and Ctrl+C while the bar
// has the keyboard.
#include <QLabel>

class ServerAddressBar : public QLabel {
 public:
  explicit ServerAddressBar(QWidget* parent);

  QString address() const { return m_address; }
  // Reads the override; with several addresses the administrator confirms it, and the choice is
  // written back. Raises when a settings file cannot be read or written.
  void load();
  // After a failed load: the address chosen so far, else the detected one.
  void useDetected();
  // Shows the address once the first status poll has run.
  void showAddress();
  void copyAddress();

 protected:
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  bool chooseAddress();

  QString m_address;
  QString m_displayAddress;
};
