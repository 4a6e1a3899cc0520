#pragma once
// The welcome screen's panorama behind the introduction: "Dawn" by day, "Dusk" by night,
// placed so its sun or moon stands where the screen wants it, under a wash; on an animated
// first visit a glow blooms from the sun or moon while a veil lifts.

#include <QWidget>

class WelcomePanorama : public QWidget {
    Q_OBJECT
  public:
    explicit WelcomePanorama(QWidget* parent = nullptr);

    /// The colours of the screen; night is the dark appearance.
    static QColor background(bool night);
    static QColor introText(bool night);
    static QColor base(bool night);
    static QColor glowColor(bool night);

    bool night() const;
    /// The frame of the picture in this widget.
    QRectF pictureFrame() const;
    /// Where the glow is centred: the picture's sun or moon.
    QPointF glowCentre() const;

    /// Whether glow and veil are drawn at all (an animated first visit).
    void setEntrance(bool drawn);
    bool entrance() const { return m_entrance; }
    /// How far glow and veil have gone: 0 before the entrance, 1 when done.
    void setGlow(double progress);
    void setVeil(double progress);
    double glow() const { return m_glow; }
    double veil() const { return m_veil; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    bool m_entrance = false;
    double m_glow = 0;
    double m_veil = 0;
};
