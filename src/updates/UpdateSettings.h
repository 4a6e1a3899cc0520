#pragma once
// The updates section of the settings: the automatic-check switch, what a check contacts, and
// the check by hand.

#include <QGroupBox>

class QCheckBox;
class QLabel;
class UpdateButton;
class Updates;

class UpdateSettings : public QGroupBox {
    Q_OBJECT
  public:
    explicit UpdateSettings(Updates& updates, QWidget* parent = nullptr);
    explicit UpdateSettings(QWidget* parent = nullptr);

    QCheckBox* automaticSwitch() const { return m_switch; }
    QLabel* caption() const { return m_caption; }
    UpdateButton* button() const { return m_button; }

  private:
    void sync();

    Updates& m_updates;
    QCheckBox* m_switch;
    QLabel* m_caption;
    UpdateButton* m_button;
};
