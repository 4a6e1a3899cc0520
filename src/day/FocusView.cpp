// The focus page and its ring.
#include "day/FocusView.h"

#include "design/DaySizes.h"
#include "model/Follower.h"

#include "design/Accessibility.h"
#include "design/ClampedLabel.h"
#include "design/ClockText.h"
#include "design/Color.h"
#include "design/EscapeKey.h"
#include "design/Fonts.h"
#include "design/FormAction.h"
#include "design/PlainButton.h"
#include "language/L.h"
#include "model/Model.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QShortcut>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include <algorithm>
#include <cmath>

namespace {

// Shows the focus state held by the model and sends the user's choices back to it. The page keeps
// no timer state of its own: sync() reads the time left, the total and the deadline, and hands the
// ring a share, a time text and a state text. The buttons change the model, and the Follower has
// sync() as its callback for the fields listed in the constructor. The ring keeps the share it was
// given apart from the share it draws, so it can glide from one reading to the next.
constexpr int kRingMs = 240;

// Starts from the widget's current palette so its other roles survive. Three roles are set because
// labels draw with WindowText, entry fields with Text and push buttons with ButtonText.
void setColour(QWidget* widget, const QColor& colour) {
    QPalette p = widget->palette();
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        p.setColor(role, colour);
    widget->setPalette(p);
}

} // namespace

FocusRing::FocusRing(QWidget* parent) : QWidget(parent), m_animation(new QVariantAnimation(this)) {
    m_animation->setDuration(kRingMs);
    m_animation->setEasingCurve(QEasingCurve::Linear);
    // The animation moves only the drawn share; m_fraction already holds the target it is heading
    // for.
    connect(m_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
        m_shown = v.toDouble();
        update();
    });
}

void FocusRing::setMetrics(double unit) {
    m_unit = unit;
    // sizeHint() derives the side from m_unit, so the unit has to be stored first.
    setFixedSize(sizeHint());
}

QSize FocusRing::sizeHint() const {
    const int side = int(std::ceil(DaySizes::focusRing * m_unit));
    return {side, side};
}

// A new share glides only when the time text changed too, the ring is visible and animations are
// allowed; otherwise it jumps. An unchanged share leaves a running glide alone, so a new state
// text does not disturb it.
void FocusRing::display(double fraction, const QString& time, const QString& state) {
    fraction = std::clamp(fraction, 0.0, 1.0);
    const bool changed = time != m_time;
    m_time = time;
    m_state = state;
    if (fraction != m_fraction) {
        m_fraction = fraction;
        // The glide restarts from the share now on screen, not from the previous target, so a
        // reading that arrives halfway causes no jump.
        m_animation->stop();
        if (changed && isVisible() && Accessibility::shared().animationsAllowed()) {
            m_animation->setStartValue(m_shown);
            m_animation->setEndValue(fraction);
            m_animation->start();
        } else {
            m_shown = fraction;
        }
    }
    update();
}

void FocusRing::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const double side = std::min(width(), height());
    // A pen paints half its width on either side of the path, so the box is inset by half the
    // stroke and the ring stays inside the widget.
    const QRectF box(QPointF((width() - side) / 2 + DaySizes::focusRingStroke / 2,
                             (height() - side) / 2 + DaySizes::focusRingStroke / 2),
                     QSizeF(side - DaySizes::focusRingStroke, side - DaySizes::focusRingStroke));
    QPen track(Color::focusTrack.resolved(), DaySizes::focusRingStroke, Qt::SolidLine, Qt::FlatCap);
    p.setPen(track);
    p.drawEllipse(box);
    if (m_shown > 0) {
        QPen arc(Color::focusAccent.resolved(), DaySizes::focusRingStroke, Qt::SolidLine,
                 Qt::RoundCap);
        p.setPen(arc);
        // From the top, clockwise.
        p.drawArc(box, 90 * 16, -int(std::round(m_shown * 360 * 16)));
    }
    QFont timeFont = systemFont(61 * m_unit, QFont::Medium);
    const QFontMetricsF timeMetrics(timeFont);
    QFont stateFont = systemFont(14 * m_unit);
    const QFontMetricsF stateMetrics(stateFont);
    // The two text lines and the gap of 8 are centred as one block, so the time sits slightly
    // above the middle of the ring.
    const double total = timeMetrics.height() + 8 + stateMetrics.height();
    const double top = height() / 2.0 - total / 2;
    p.setPen(Qt::white);
    p.setFont(timeFont);
    p.drawText(QRectF(0, top, width(), timeMetrics.height()), Qt::AlignCenter, m_time);
    p.setOpacity(0.8);
    p.setFont(stateFont);
    p.drawText(QRectF(0, top + timeMetrics.height() + 8, width(), stateMetrics.height()),
               Qt::AlignCenter, m_state);
}

// The child widgets are built first and filled last: sync() touches nearly all of them, so it must
// not run before the closing setMetrics() call.
FocusView::FocusView(Model* model, QWidget* parent)
    : QWidget(parent), m_model(model), m_follower(new Follower(this, [this] { sync(); })) {
    setFocusPolicy(Qt::StrongFocus);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Color::focusPage.resolved());
    setPalette(pal);
    setColour(this, Qt::white);

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    m_scroll = new QScrollArea(this);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setWidgetResizable(true);
    // The page keeps its dark look whatever the theme.
    m_scroll->viewport()->setAutoFillBackground(true);
    m_scroll->viewport()->setPalette(pal);
    outer->addWidget(m_scroll);
    m_column = new QWidget;
    m_column->setAutoFillBackground(false);
    m_layout = new QVBoxLayout(m_column);
    m_layout->setSpacing(29);
    m_layout->setAlignment(Qt::AlignCenter);
    m_scroll->setWidget(m_column);
    setColour(m_column, Qt::white);

    m_header = new QLabel(m_column);
    m_header->setAlignment(Qt::AlignCenter);
    setColour(m_header, Color::focusAccent.resolved());
    m_layout->addWidget(m_header, 0, Qt::AlignHCenter);
    m_title = new ClampedLabel(QString(), 2, m_column);
    m_title->setAlignment(Qt::AlignHCenter);
    m_layout->addWidget(m_title);
    m_ring = new FocusRing(m_column);
    m_layout->addWidget(m_ring, 0, Qt::AlignHCenter);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    m_pause = new FormAction(QString(), FormDesign::secondary, m_column);
    connect(m_pause, &QPushButton::clicked, this, [this] { togglePause(); });
    m_finish = new FormAction(QString(), FormDesign::primary, m_column);
    connect(m_finish, &QPushButton::clicked, this, [this] {
        // task() returns its own Entry, which is taken before end() closes the focus that task()
        // looks it up by.
        const auto t = task();
        if (!m_model || !t) return;
        m_model->toggle(*t);
        end();
    });
    buttons->addWidget(m_pause);
    buttons->addWidget(m_finish);
    buttons->addStretch(1);
    m_layout->addLayout(buttons);

    auto* links = new QHBoxLayout;
    links->setSpacing(20);
    links->addStretch(1);
    m_collapse = new PlainButton(QString(), m_column);
    connect(m_collapse, &QPushButton::clicked, this, [this] {
        if (m_model) m_model->returnFromFocus();
    });
    // The page fills the window: Escape leaves it wherever the keyboard focus was left, even
    // on the page it replaced.
    escapeShortcut(this, Qt::WindowShortcut, [this] { m_collapse->click(); });
    m_stop = new PlainButton(QString(), m_column);
    connect(m_stop, &QPushButton::clicked, this, [this] { end(); });
    links->addWidget(m_collapse);
    links->addWidget(m_stop);
    links->addStretch(1);
    m_layout->addLayout(links);

    m_follower->follow(model, {Model::Field::focusPath, Model::Field::snap, Model::Field::remaining,
                               Model::Field::focusTotal, Model::Field::deadline,
                               Model::Field::focusFinished, Model::Field::saving});
    m_follower->followLanguage();
    setMetrics(m_size);
}

void FocusView::setMetrics(const WorkspaceSize& size) {
    m_size = size;
    const double unit = size.unit();
    QFont base = size.font(14);
    m_column->setFont(base);
    // At least as tall as the window, the column centres its content; when the content needs more
    // height, the scroll area takes over.
    m_column->setMinimumHeight(int(size.height));
    // The spacing is set on a copy, so the links that use the base font below stay unspaced.
    QFont header = base;
    header.setLetterSpacing(QFont::AbsoluteSpacing, 2);
    m_header->setFont(header);
    m_title->setFont(displayFont(30 * unit));
    m_ring->setMetrics(unit);
    m_collapse->setFont(base);
    m_stop->setFont(base);
    sync();
}

// Looks the task up afresh on each call, so the title and the finish button follow its current
// state. Gives nullopt when no path is in focus, and sync() then shows a general title.
std::optional<Entry> FocusView::task() const {
    if (!m_model || m_model->focusPath().isEmpty()) return std::nullopt;
    return m_model->find(m_model->focusPath());
}

void FocusView::sync() {
    m_follower->cancel();
    m_header->setText(L("ФОКУС   /   OMBRINA DAY"));
    m_finish->setText(L("Завершить дело"));
    m_collapse->setText(L("Свернуть таймер"));
    m_stop->setText(L("Остановить таймер"));
    if (!m_model) return;
    const Model& m = *m_model;
    const auto t = task();
    m_title->setText(t ? t->title() : L("Время для себя"));
    // A total of 0 counts as 1, which keeps the division below defined. With 750 left of 1500 the
    // ring gets 0.5.
    const double total = std::max<qint64>(m.focusTotal(), 1);
    // Finished is tested first, because a missing deadline alone would read as paused.
    const QString state = m.focusFinished() ? L("Время вышло")
                          : !m.deadline()   ? L("На паузе")
                                            : L("В работе");
    m_ring->display(double(m.remaining()) / total, clockText(m.remaining()), state);
    m_pause->setText(m.deadline() ? L("Пауза") : L("Продолжить"));
    m_pause->setEnabled(!m.focusFinished());
    // The button calls toggle(), so it is offered only for an active task that is not done; with
    // no task found it is hidden.
    m_finish->setVisible(t && t->active() && !t->done());
    m_finish->setEnabled(!m.saving());
}

void FocusView::end() {
    if (m_model) m_model->endFocus();
}

// A set deadline means the timer runs, and clearing it pauses. Resuming counts the remaining
// seconds from the present clock: at 1000 with 300 left, the new deadline is 1300.
void FocusView::togglePause() {
    if (!m_model) return;
    Model& m = *m_model;
    if (m.deadline())
        m.setDeadline(std::nullopt);
    else
        m.setDeadline(Date::fromSeconds(m.systemClock().seconds() + double(m.remaining())));
}
