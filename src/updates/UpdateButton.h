#pragma once
// The button "Проверить обновления…": a check by hand, disabled while the updater cannot start one.

#include <QPushButton>

class Updates;

class UpdateButton : public QPushButton {
    Q_OBJECT
  public:
    explicit UpdateButton(Updates& updates, QWidget* parent = nullptr);
    explicit UpdateButton(QWidget* parent = nullptr);

  private:
    void sync();

    Updates& m_updates;
};
