// The toast capsule.
#include "shell/Toast.h"

#include "design/Accessibility.h"
#include "design/FormDesign.h"
#include "design/Glyph.h"
#include "design/PlainButton.h"
#include "design/ShellSizes.h"
#include "design/ThemedPalette.h"
#include "language/L.h"

#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVariantAnimation>

// Draws a message capsule with its own shadow and fades it in and out through an opacity effect.
// The buttons only emit signals; whoever owns the toast decides what follows and calls present().
// m_presented holds the state the toast is heading for, not what is on screen, and the end of a
// fade reads it to decide whether to hide the widget. Changes of content end in adjustSize(),
// since the capsule is painted from the widget's rectangle.
QColor Toast::fill() {
    return Color::toast.resolved();
}

Toast::Toast(QWidget* parent) : QWidget(parent) {
    setFont(FormDesign::label());
    setForeground(this, Color::white);
    auto* row = new QHBoxLayout(this);
    row->setSpacing(int(ShellSizes::toastSpacing));
    // These margins must match the capsule rectangle in paintEvent(), which sits above the centre
    // by the shadow offset. With a shadow margin of 20, an offset of 4 and a padding of 8, the top
    // margin is 24 and the capsule starts at 16; the bottom margin is 32 and the capsule ends 24
    // above the edge. Both sides keep 8 of padding.
    row->setContentsMargins(ShellSizes::toastShadowMargin + int(ShellSizes::toastHorizontalPadding),
                            ShellSizes::toastShadowMargin - int(ShellSizes::toastShadowOffset) +
                                int(ShellSizes::toastVerticalPadding),
                            ShellSizes::toastShadowMargin + int(ShellSizes::toastHorizontalPadding),
                            ShellSizes::toastShadowMargin + int(ShellSizes::toastShadowOffset) +
                                int(ShellSizes::toastVerticalPadding));
    m_label = new QLabel(this);
    // Plain text keeps a message containing markup characters from being rendered as rich text.
    m_label->setTextFormat(Qt::PlainText);
    row->addWidget(m_label);
    m_undo = new PlainButton(QString(), this);
    QFont underlined = FormDesign::label();
    underlined.setUnderline(true);
    m_undo->setFont(underlined);
    m_undo->setAutoDefault(false);
    row->addWidget(m_undo);
    m_close = new Glyph(
        QStringLiteral("xmark"), QString(), [this] { emit closeRequested(); }, this);
    row->addWidget(m_close);
    connect(m_undo, &QPushButton::clicked, this, &Toast::undoRequested);
    retranslate();

    m_opacity = new QGraphicsOpacityEffect(this);
    m_opacity->setOpacity(0);
    setGraphicsEffect(m_opacity);
    m_fade = new QVariantAnimation(this);
    m_fade->setDuration(int(fadeSeconds * 1000));
    m_fade->setEasingCurve(QEasingCurve::OutCubic);
    connect(m_fade, &QVariantAnimation::valueChanged, this,
            [this](const QVariant& v) { m_opacity->setOpacity(v.toDouble()); });
    // Hides the widget only after a fade out. After a fade in m_presented is true and the toast
    // stays.
    connect(m_fade, &QVariantAnimation::finished, this, [this] {
        if (!m_presented) hide();
    });
    hide();
}

QString Toast::text() const {
    return m_label->text();
}

void Toast::setText(const QString& text) {
    if (text == m_label->text()) return;
    m_label->setText(text);
    adjustSize();
}

void Toast::setUndoShown(bool shown) {
    // isHidden() reads the button's own flag. isVisible() would also be false whenever the toast
    // itself is hidden, and the comparison would go wrong.
    if (shown == !m_undo->isHidden()) return;
    m_undo->setVisible(shown);
    adjustSize();
}

void Toast::setUndoEnabled(bool enabled) {
    m_undo->setEnabled(enabled);
}

void Toast::retranslate() {
    m_undo->setText(L("Отменить"));
    m_close->setTitle(L("Закрыть"));
    adjustSize();
}

// A call during a fade turns it round from the current opacity: shown again at 0.4 while fading
// out, it runs from 0.4 to 1 without a jump. Stopping the fade first also keeps it from
// overwriting the opacity set directly when animations are not allowed.
void Toast::present(bool shown) {
    if (shown == m_presented) return;
    m_presented = shown;
    m_fade->stop();
    if (!Accessibility::shared().animationsAllowed()) {
        m_opacity->setOpacity(shown ? 1 : 0);
        setVisible(shown);
        return;
    }
    // The widget has to be visible before a fade in; for a fade out, hiding waits for the finished
    // handler.
    if (shown) show();
    m_fade->setStartValue(m_opacity->opacity());
    m_fade->setEndValue(shown ? 1.0 : 0.0);
    m_fade->start();
}

void Toast::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF capsule =
        QRectF(rect()).adjusted(ShellSizes::toastShadowMargin,
                                ShellSizes::toastShadowMargin - ShellSizes::toastShadowOffset,
                                -ShellSizes::toastShadowMargin,
                                -ShellSizes::toastShadowMargin - ShellSizes::toastShadowOffset);
    const double radius = capsule.height() / 2;
    // A soft shadow: rings of falling strength around the capsule moved down.
    p.setPen(Qt::NoPen);
    const QRectF shadow = capsule.translated(0, ShellSizes::toastShadowOffset);
    const int rings = int(ShellSizes::toastShadowBlur);
    for (int i = rings; i >= 1; --i) {
        const double grow = i;
        QPainterPath path;
        const QRectF r = shadow.adjusted(-grow, -grow, grow, grow);
        path.addRoundedRect(r, r.height() / 2, r.height() / 2);
        QColor shade = Color::black.resolved();
        // Each ring is equally faint, and the shadow darkens towards the capsule because more
        // rings overlap there. With 10 rings and an opacity of 0.22, each gets an alpha of 5 out
        // of 255.
        shade.setAlpha(int(255 * ShellSizes::toastShadowOpacity / (rings + 1)));
        p.setBrush(shade);
        p.drawPath(path);
    }
    QPainterPath body;
    body.addRoundedRect(capsule, radius, radius);
    p.setBrush(fill());
    p.drawPath(body);
}
