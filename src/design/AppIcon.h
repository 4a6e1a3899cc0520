#pragma once
// The application's icon, drawn from its picture at any size.

#include <QIcon>
#include <QWidget>

class AppIcon : public QWidget {
    Q_OBJECT
  public:
    /// The picture's name among the application's pictures.
    static const QString pictureName;

    explicit AppIcon(double side = 58, QWidget* parent = nullptr);
    void setSide(double side);

    /// The icon for windows and the desktop.
    static QIcon icon();

  protected:
    void paintEvent(QPaintEvent* event) override;
};
