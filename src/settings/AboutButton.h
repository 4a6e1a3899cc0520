#pragma once
// The button "О Ombrina Day" of the settings form, which opens the About window.

#include <QPushButton>

/// The button "О Ombrina Day" that opens the About window; it takes the look of where it stands.
class AboutButton : public QPushButton {
    Q_OBJECT
  public:
    explicit AboutButton(QWidget* parent = nullptr);

  private:
    void sync();
};
