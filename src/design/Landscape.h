#pragma once
// The illustrated header: a landscape picture in a rounded band, washed from the left so the
// content laid over it stays readable.

#include <QPixmap>
#include <QPointer>
#include <QWidget>

class QVariantAnimation;

/// Shows "Dawn", or "Dusk" when `night` is set or the appearance is dark, cropped to fill the
/// band, under a wash, with the content on top (24 points in at the sides, 14 above and
/// below, centred vertically). A change between day and night cross-fades in 0.36 s when
/// animations are allowed. The band is `height` high, or at least that when `flexible`. The
/// whole band, content and any other child included, is clipped to its rounded corners.
class Landscape : public QWidget {
    Q_OBJECT
  public:
    explicit Landscape(bool night = false, double height = 156, bool flexible = false,
                       QWidget* parent = nullptr);

    static constexpr double radius = 16;
    static constexpr double horizontalPadding = 24;
    static constexpr double verticalPadding = 14;
    static constexpr double fadeSeconds = 0.36;

    /// The widget laid over the picture; the band takes ownership. Its foreground is set by
    /// the band (ink by day, white when dark).
    void setContent(QWidget* content);
    QWidget* content() const { return m_content; }

    bool night() const { return m_night; }
    void setNight(bool night);
    double bandHeight() const { return m_height; }
    void setBandHeight(double height);
    bool flexible() const { return m_flexible; }
    void setFlexible(bool flexible);

    /// Night, or the dark appearance in effect.
    bool dark() const;
    /// How far the look has turned to night: 0 day, 1 night, between while cross-fading.
    double fade() const { return m_fade; }
    bool fading() const;
    QColor washColor() const;
    QColor contentColor() const;

    /// The names of the day and night pictures ("Dawn" and "Dusk" unless changed).
    void setPictureNames(const QString& day, const QString& night);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return m_flexible; }
    int heightForWidth(int width) const override;

  signals:
    /// The cross-fade between day and night ended (or the change was applied at once).
    void fadeFinished();

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool event(QEvent* event) override;

  private:
    void sync();
    void setFade(double fade);
    void placeContent();
    void applySizing();
    double contentHeight(double width) const;
    const QPixmap& picture(const QString& name, QPixmap& cache);

    bool m_night;
    double m_height;
    bool m_flexible;
    QPointer<QWidget> m_content;
    QString m_dayName = QStringLiteral("Dawn");
    QString m_nightName = QStringLiteral("Dusk");
    double m_fade = 0;
    QVariantAnimation* m_animation;
    QPixmap m_dayPixmap;
    QPixmap m_nightPixmap;
};
