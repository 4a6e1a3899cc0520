// The welcome screen.
#include "tutorial/Welcome.h"
#include "model/Follower.h"

#include "design/Accessibility.h"
#include "design/AppIcon.h"
#include "design/Appearance.h"
#include "design/Fonts.h"
#include "design/FormAction.h"
#include "design/FormDesign.h"
#include "design/Modifiers.h"
#include "design/PlainButton.h"
#include "design/SpacedText.h"
#include "design/Symbols.h"
#include "design/WelcomeSize.h"
#include "language/L.h"
#include "model/Defaults.h"
#include "model/Model.h"
#include "tutorial/WelcomePanorama.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QEvent>
#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QTimer>
#include <QVariantAnimation>

#include <algorithm>
#include <chrono>
#include <cmath>

namespace {

// Shows the start screen: an introduction over a panorama and, below it, the part with the
// actions, both on one scrolled canvas that relayout() arranges. sync() renews texts and states,
// restyle() fonts and colours, and both end in relayout(). On a first visit the first showEvent()
// starts the entrance, which runs from beginEntrance() through enter() to finishEntrance(). Its
// progress per part lies in m_arrival, from which relayout() takes the offsets. syncAnimating()
// puts everything in its final place once animating() turns false.
const QString kWelcomeSeen = QStringLiteral("welcomeSeen");

// The values are indexes into m_arrival, arrivalDistances and arrivalDelays, and loops over the
// parts count to 4, so order and number must stay in step with those arrays.
enum Part { nameRow, title, subtitle, example };

// A timing curve from (0, 0) to (1, 1) given by its two control points, like cubic-bezier in CSS.
QEasingCurve curve(QPointF c1, QPointF c2) {
    QEasingCurve e(QEasingCurve::BezierSpline);
    e.addCubicBezierSegment(c1, c2, QPointF(1, 1));
    return e;
}

// Sets three roles because labels, text views and buttons take their text colour from different
// ones. Children without a colour of their own inherit it.
void setTextColor(QWidget* w, const QColor& color) {
    QPalette p = w->palette();
    p.setColor(QPalette::WindowText, color);
    p.setColor(QPalette::Text, color);
    p.setColor(QPalette::ButtonText, color);
    w->setPalette(p);
}

int ceilInt(double v) {
    return int(std::ceil(v));
}

/// Height of a wrapping label at a width.
int heightAt(QWidget* w, int width) {
    // A wrapping label grows taller as it gets narrower; a widget whose height does not depend on
    // the width gives its size hint.
    return w->hasHeightForWidth() ? w->heightForWidth(width) : w->sizeHint().height();
}

/// The ideal width of the items of a box laid out in a row.
int rowWidth(QBoxLayout* box, int spacing) {
    int width = 0;
    int shown = 0;
    for (int i = 0; i < box->count(); ++i) {
        QWidget* w = box->itemAt(i)->widget();
        // Stretches have no widget and are skipped, as are hidden buttons. isHidden() is used
        // because before the window is shown isVisible() is false for every child, and the row
        // would measure 0.
        if (!w || w->isHidden()) continue;
        width += w->sizeHint().width();
        ++shown;
    }
    // Gaps lie only between items: three shown items with a spacing of 16 add 32, one or none adds
    // nothing.
    return width + std::max(0, shown - 1) * spacing;
}

/// The scrolled content: the screen's background under both parts.
class WelcomeCanvas : public QWidget {
  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter(this).fillRect(rect(), WelcomePanorama::background(Appearance::shared().dark()));
    }
};

} // namespace

Welcome::Welcome(Model* m, QWidget* parent) : QWidget(parent), m_model(m) {
    const bool seen = Defaults::shared().flag(kWelcomeSeen, false);
    const bool vault = Defaults::shared().vault().has_value();
    // The entrance is meant for a newcomer: either the stored flag or a known vault rules it out.
    m_firstVisit = !seen && !vault;
    // The entrance's longer waits go through this member. Seconds become rounded milliseconds,
    // 0.25 giving 250, and the timer has the screen as its context, so it does not fire after the
    // screen is gone.
    after = [this](double seconds, std::function<void()> work) {
        QTimer::singleShot(std::chrono::milliseconds(std::llround(seconds * 1000)), this,
                           std::move(work));
    };

    m_scroll = new QScrollArea(this);
    m_scroll->setFrameShape(QFrame::NoFrame);
    // relayout() sets the size of the canvas itself, so the scroll area must not resize it.
    m_scroll->setWidgetResizable(false);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_scroll->setAutoFillBackground(false);
    m_scroll->viewport()->setAutoFillBackground(false);
    m_canvas = new WelcomeCanvas;
    m_scroll->setWidget(m_canvas);
    // The viewport can change size while the screen does not, for instance when the scroll bar
    // appears, and resizeEvent() would miss that.
    m_scroll->viewport()->installEventFilter(this);

    buildIntroduction(m_canvas);
    buildExample(m_canvas);

    auto* press = new QShortcut(QKeySequence(Qt::Key_Return), this);
    press->setContext(Qt::WidgetWithChildrenShortcut);
    connect(press, &QShortcut::activated, m_create, [this] {
        // The shortcut belongs to the screen, not to the button, so it has to check the state
        // itself. While the model is busy sync() disables the scroll area, and with it this
        // button.
        if (m_create->isEnabled() && isEnabled()) m_create->click();
    });
    auto* enterKey = new QShortcut(QKeySequence(Qt::Key_Enter), this);
    enterKey->setContext(Qt::WidgetWithChildrenShortcut);
    // The keypad's Enter is passed on as the Return shortcut's signal, so both share the handler
    // above.
    connect(enterKey, &QShortcut::activated, press, &QShortcut::activated);

    m_follower = new Follower(this, [this] {
        sync();
        syncAnimating();
        // Fonts and colours are renewed only if the panorama has switched between day and night
        // since the last restyle().
        if (m_panorama->night() != m_styledNight) restyle();
    });
    m_follower->follow(m, {Model::Field::busy});
    m_follower->followSettings({Defaults::guidanceKey});
    m_follower->followLook();
    m_follower->followLanguage();

    // The starting point for syncAnimating(), which acts only on a change from this value.
    m_wasAnimating = animating();
    sync();
    restyle();
}

Welcome::~Welcome() = default;

// The introduction has no layout of its own: its parts are placed by relayout(), which must be
// able to shift each one during the entrance.
void Welcome::buildIntroduction(QWidget* canvas) {
    m_intro = new QWidget(canvas);
    m_panorama = new WelcomePanorama(m_intro);
    m_panorama->setAccessibleName(QString());
    m_nameRow = new QWidget(m_intro);
    auto* row = new QHBoxLayout(m_nameRow);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(9);
    m_icon = new AppIcon(34, m_nameRow);
    row->addWidget(m_icon, 0, Qt::AlignVCenter);
    m_name = new QLabel(QStringLiteral("Ombrina Day"), m_nameRow);
    row->addWidget(m_name, 0, Qt::AlignVCenter);
    row->addStretch();
    m_title = new QLabel(m_intro);
    m_title->setWordWrap(true);
    m_title->setTextFormat(Qt::PlainText);
    m_title->setAccessibleName(QString());
    m_subtitle = new SpacedText(QString(), 4, m_intro);
}

// This part does use layouts, and exampleHeight() asks them for the height. Widgets created here
// without a parent get one when they are added to a layout.
void Welcome::buildExample(QWidget* canvas) {
    m_example = new QWidget(canvas);
    auto* column = new QVBoxLayout(m_example);
    m_heading = new QLabel;
    m_heading->setWordWrap(true);
    column->addWidget(m_heading);
    m_explanation = new SpacedText(QString(), 3);
    column->addWidget(m_explanation);

    m_actions = new QWidget;
    // Only the starting direction; relayout() turns the box into a column when its items do not
    // fit side by side.
    m_actionsLayout = new QBoxLayout(QBoxLayout::LeftToRight, m_actions);
    m_actionsLayout->setContentsMargins(0, 0, 0, 0);
    m_create = new FormAction(QString(), FormDesign::primary);
    m_tutorial = new FormAction(QString(), FormDesign::secondary);
    m_open = new PlainButton(QString());
    secondaryLink(m_open);
    for (QWidget* w : {static_cast<QWidget*>(m_create), static_cast<QWidget*>(m_tutorial),
                       static_cast<QWidget*>(m_open)})
        m_actionsLayout->addWidget(w, 0, Qt::AlignLeft | Qt::AlignVCenter);
    m_actionsLayout->addStretch();
    column->addWidget(m_actions);

    m_preferences = new QWidget;
    m_preferencesLayout = new QBoxLayout(QBoxLayout::LeftToRight, m_preferences);
    m_preferencesLayout->setContentsMargins(0, 0, 0, 0);
    m_guidance = new QCheckBox;
    m_preferencesLayout->addWidget(m_guidance, 0, Qt::AlignLeft | Qt::AlignVCenter);
    auto* note = new QWidget;
    auto* noteRow = new QHBoxLayout(note);
    noteRow->setContentsMargins(0, 0, 0, 0);
    noteRow->setSpacing(5);
    m_lock = new QLabel;
    noteRow->addWidget(m_lock);
    m_note = new QLabel;
    noteRow->addWidget(m_note);
    m_preferencesLayout->addWidget(note, 0, Qt::AlignLeft | Qt::AlignVCenter);
    m_preferencesLayout->addStretch();
    column->addWidget(m_preferences);

    connect(m_create, &QPushButton::clicked, this, [this] { m_model->choose(true); });
    connect(m_tutorial, &QPushButton::clicked, this,
            [this] { m_model->setPanel(Panel(Panel::walkthrough)); });
    connect(m_open, &QPushButton::clicked, this, [this] { m_model->choose(false); });
    // Only stores the setting. The follower listens to its key, and sync() then shows or hides the
    // explanation and the tutorial button.
    connect(m_guidance, &QCheckBox::toggled, this,
            [](bool on) { Defaults::shared().setGuidance(on); });
}

// All three conditions must hold, so the entrance also counts as over when animations are switched
// off or the model becomes busy in the middle of it.
bool Welcome::animating() const {
    return m_firstVisit && Accessibility::shared().animationsAllowed() && !m_model->busy();
}

void Welcome::setMetrics(const WorkspaceSize& size) {
    if (size == m_size) return;
    m_size = size;
    restyle();
}

void Welcome::sync() {
    const bool guidance = Defaults::shared().guidance();
    m_title->setText(L("На что вам хочется\nоставить время сегодня?"));
    m_subtitle->setPlainText(L("Начните с одного желания. Ombrina Day поможет выбрать до трёх "
                               "дел и вовремя остановиться."));
    m_heading->setText(L("С чего начнём?"));
    m_explanation->setPlainText(
        L("Дневник хранится в выбранной вами папке на Mac. В обучении можно попробовать день "
          "Ильвара или выбрать интересующую тему. Учебные записи не сохраняются."));
    m_explanation->setVisible(guidance);
    m_create->setText(L("Создать дневник…"));
    m_tutorial->setText(L("Пройти обучение"));
    m_tutorial->setVisible(guidance);
    m_open->setText(L("Открыть свой дневник…"));
    m_guidance->setText(L("Показывать первые шаги"));
    {
        // Without the blocker, setChecked() would emit toggled and write the value just read back
        // into the settings.
        const QSignalBlocker quiet(m_guidance);
        m_guidance->setChecked(guidance);
    }
    m_note->setText(L("Записи остаются на вашем Mac. Аккаунт не нужен."));
    // Nothing on the screen reacts while a vault is being opened.
    m_scroll->setEnabled(!m_model->busy());
    // New texts and hidden parts change the heights, so the placement has to be worked out again.
    relayout();
}

void Welcome::restyle() {
    const bool night = m_panorama->night();
    m_styledNight = night;
    const WelcomeSize w{m_size.width, m_size.height, m_size.unit()};
    const double title = w.title();
    // The icon is a little larger than the title, held between 34 and 54: a title of 40 gives 42,
    // one of 30 gives 34 and one of 60 gives 54.
    const double icon = std::min(std::max(1.05 * title, 34.0), 54.0);
    m_icon->setSide(icon);
    m_name->setFont(serifFont(std::min(0.56 * title, 25.0), QFont::Medium));
    m_title->setFont(serifFont(title, QFont::Medium));
    // Grows with the width between 15 and 17: up to 1230 it stays at 15, at 1312 it is 16, and
    // from 1394 on it is 17.
    m_subtitle->setFont(m_size.font(std::min(std::max(m_size.width / 82, 15.0), 17.0)));
    // Parts that set no font of their own inherit this one.
    setFont(m_size.font(14));
    m_heading->setFont(m_size.font(21, QFont::DemiBold));
    m_explanation->setFont(m_size.font(14));
    m_note->setFont(m_size.font(13));
    const QColor text = WelcomePanorama::introText(night);
    QColor note = text;
    note.setAlphaF(0.75f);
    for (QWidget* part : std::initializer_list<QWidget*>{m_name, m_title, m_subtitle})
        setTextColor(part, text);
    setTextColor(m_example, text);
    setTextColor(m_note, note);
    // The lock is sized by the font of the note beside it, so this must come after the note's font
    // is set. It is a picture with a fixed colour, which is why a change of look has to draw it
    // anew.
    m_lock->setPixmap(Symbols::pixmap(QStringLiteral("lock"), note, Symbols::side(m_note->font()),
                                      devicePixelRatioF()));
    relayout();
    update();
}

bool Welcome::actionsInRow() const {
    return m_actionsLayout->direction() == QBoxLayout::LeftToRight;
}

int Welcome::examplePosition() const {
    return m_example->y();
}

int Welcome::contentHeight() const {
    return m_canvas->height();
}

// Adds up the same steps by which relayout() moves y: top gap and 24, name, spacing, title,
// spacing, subtitle, then the bottom gap. A change to one must be made in the other, or the text
// and the room kept for it no longer agree.
int Welcome::introductionHeight(int width) const {
    const WelcomeSize w{m_size.width, m_size.height, m_size.unit()};
    const double gap = w.gap();
    const int column = std::max(1, ceilInt(std::min(w.measure(), width - w.margin())));
    // The subtitle takes the narrowest of three limits, so it is never wider than the title's
    // column.
    const int sub =
        std::max(1, ceilInt(std::min({435 * m_size.unit(), w.measure(), double(column)})));
    const double spacing = 0.78 * gap;
    return ceilInt(gap + 24 + m_nameRow->sizeHint().height() + spacing + heightAt(m_title, column) +
                   spacing + heightAt(m_subtitle, sub) + gap);
}

// The result depends on the margins, spacings and directions of the layouts, so relayout() sets
// those before it calls this.
int Welcome::exampleHeight(int width) const {
    return m_example->layout()->hasHeightForWidth()
               ? m_example->layout()->totalHeightForWidth(width)
               : m_example->sizeHint().height();
}

void Welcome::relayout() {
    const WelcomeSize w{m_size.width, m_size.height, m_size.unit()};
    // Measured on the viewport, which leaves out the room taken by a scroll bar.
    const int width = m_scroll->viewport()->width();
    const int viewport = m_scroll->viewport()->height();
    const double margin = w.margin();
    const double gap = w.gap();

    // The example part: its children, and row or column by what fits.
    auto* column = static_cast<QVBoxLayout*>(m_example->layout());
    column->setContentsMargins(ceilInt(margin), ceilInt(gap), ceilInt(margin), ceilInt(gap));
    column->setSpacing(ceilInt(std::max(0.65 * gap, 14.0)));
    m_explanation->setMaximumWidth(ceilInt(610 * m_size.unit()));
    const int inner = std::max(1, width - 2 * ceilInt(margin));
    // Buttons of 180, 160 and 170 need 510 plus two gaps of 16, that is 542: with 560 inside the
    // margins they stand in a row, with 520 in a column. The preferences below are decided
    // separately by the same rule.
    const bool actionsFit = rowWidth(m_actionsLayout, 16) <= inner;
    m_actionsLayout->setDirection(actionsFit ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
    m_actionsLayout->setSpacing(actionsFit ? 16 : 10);
    const bool preferencesFit = rowWidth(m_preferencesLayout, 22) <= inner;
    m_preferencesLayout->setDirection(preferencesFit ? QBoxLayout::LeftToRight
                                                     : QBoxLayout::TopToBottom);
    m_preferencesLayout->setSpacing(preferencesFit ? 22 : 10);

    const int exampleH = exampleHeight(width);
    const int introH = introductionHeight(width);
    // The canvas at least fills the viewport. With 300 for the introduction and 250 for the
    // example, a viewport of 700 gives the introduction 450; one of 500 gives a canvas of 550,
    // which scrolls.
    const int total = std::max(introH + exampleH, viewport);
    m_canvas->resize(width, total);

    // The introduction takes all the room above the example.
    const int introTop = 0;
    const int introHeight = total - exampleH;
    m_intro->setGeometry(0, introTop, width, introHeight);
    m_panorama->setGeometry(0, 0, width, introHeight);

    const double spacing = 0.78 * gap;
    const int columnWidth = std::max(1, ceilInt(std::min(w.measure(), width - margin)));
    const int subWidth =
        std::max(1, ceilInt(std::min({435 * m_size.unit(), w.measure(), double(columnWidth)})));
    const double icon = m_icon->width();
    // The distance still to go: the full one at an arrival of 0, half of it at 0.5 and none at 1.
    const auto lift = [this](int part) { return (1 - m_arrival[part]) * arrivalDistances[part]; };
    double y = gap + 24;
    const int nameH = m_nameRow->sizeHint().height();
    m_nameRow->setGeometry(ceilInt(margin - 0.09 * icon), ceilInt(y + lift(nameRow)), columnWidth,
                           nameH);
    // y moves on by the resting height without the lift, so a part under way does not push those
    // below it.
    y += nameH + spacing;
    const int titleH = heightAt(m_title, columnWidth);
    m_title->setGeometry(ceilInt(margin), ceilInt(y + lift(title)), columnWidth, titleH);
    y += titleH + spacing;
    m_subtitle->setGeometry(ceilInt(margin), ceilInt(y + lift(subtitle)), subWidth,
                            heightAt(m_subtitle, subWidth));
    m_example->setGeometry(0, introHeight + ceilInt(lift(example)), width, exampleH);
}

void Welcome::setArrival(int part, double value) {
    m_arrival[part] = value;
    QWidget* widget = part == nameRow    ? m_nameRow
                      : part == title    ? static_cast<QWidget*>(m_title)
                      : part == subtitle ? static_cast<QWidget*>(m_subtitle)
                                         : m_example;
    // A part that has arrived loses its effect and is drawn directly again.
    if (value >= 1) {
        widget->setGraphicsEffect(nullptr);
    } else {
        // The effect is reused from one frame to the next; a new one is made only when the part
        // has none.
        auto* effect = qobject_cast<QGraphicsOpacityEffect*>(widget->graphicsEffect());
        if (!effect) {
            effect = new QGraphicsOpacityEffect(widget);
            widget->setGraphicsEffect(effect);
        }
        effect->setOpacity(value);
    }
    // The offset of the part comes from m_arrival, so each new value needs a new placement.
    relayout();
}

void Welcome::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // The parts are measured again now that they are polished: before, their sizes are not
    // yet those they are drawn with, and the example would not stand at its natural height.
    relayout();
    // Being hidden and shown again measures the parts anew but does not start the entrance a
    // second time.
    if (m_begun) return;
    m_begun = true;
    beginEntrance();
}

void Welcome::beginEntrance() {
    if (!m_firstVisit) return;
    // Stored before anything moves, so the entrance never plays again, finished or not.
    Defaults::shared().set(kWelcomeSeen, true);
    // Without animation the entrance is closed at once and no part is made transparent.
    if (!animating()) {
        finishEntrance();
        return;
    }
    // Marks the entrance as running, so that its end is seen as a change by syncAnimating().
    m_wasAnimating = true;
    // The parts are made transparent and moved to their starting places now, so they are not seen
    // in place during the delay before enter().
    for (int part = 0; part < 4; ++part)
        setArrival(part, 0);
    m_panorama->setEntrance(true);
    after(enterDelay, [self = QPointer<Welcome>(this)] {
        if (self) self->enter();
    });
}

void Welcome::enter() {
    if (!m_firstVisit) return;
    m_entered = true;
    for (int part = 0; part < 4; ++part) {
        auto* arrival = new QVariantAnimation(this);
        // Starts from the present value, not from 0: if the entrance was ended during the delay,
        // the part already stands at 1 and runs from 1 to 1 without moving.
        arrival->setStartValue(m_arrival[part]);
        arrival->setEndValue(1.0);
        arrival->setDuration(int(arrivalSeconds * 1000));
        arrival->setEasingCurve(curve({0.18, 0.68}, {0.22, 1}));
        connect(arrival, &QVariantAnimation::valueChanged, this,
                [this, part](const QVariant& v) { setArrival(part, v.toDouble()); });
        m_arrivals[part] = arrival;
        // Each part waits for its own delay, so they arrive one after another. The animation is
        // the timer's context, so the timer cannot fire on a deleted one.
        QTimer::singleShot(std::chrono::milliseconds(std::llround(arrivalDelays[part] * 1000)),
                           arrival, [arrival] { arrival->start(); });
    }
    // The glow and the veil start together and without a delay; they differ in length, 1420 and
    // 1050 milliseconds, and in curve.
    m_glowAnimation = new QVariantAnimation(this);
    m_glowAnimation->setStartValue(0.0);
    m_glowAnimation->setEndValue(1.0);
    m_glowAnimation->setDuration(1420);
    m_glowAnimation->setEasingCurve(curve({0.18, 0.5}, {0.28, 1}));
    connect(m_glowAnimation, &QVariantAnimation::valueChanged, m_panorama,
            [this](const QVariant& v) { m_panorama->setGlow(v.toDouble()); });
    m_glowAnimation->start();
    m_veilAnimation = new QVariantAnimation(this);
    m_veilAnimation->setStartValue(0.0);
    m_veilAnimation->setEndValue(1.0);
    m_veilAnimation->setDuration(1050);
    m_veilAnimation->setEasingCurve(QEasingCurve::OutCubic);
    connect(m_veilAnimation, &QVariantAnimation::valueChanged, m_panorama,
            [this](const QVariant& v) { m_panorama->setVeil(v.toDouble()); });
    m_veilAnimation->start();
    // The entrance ends after a set time, not on a signal from the animations, so entranceLength
    // has to cover the longest of them with its delay.
    after(entranceLength, [self = QPointer<Welcome>(this)] {
        if (self) self->finishEntrance();
    });
}

void Welcome::finishEntrance() {
    // Clearing the flag makes animating() false; syncAnimating() notices the change and does the
    // actual tidying up.
    m_firstVisit = false;
    syncAnimating();
}

void Welcome::syncAnimating() {
    const bool now = animating();
    if (now == m_wasAnimating) return;
    m_wasAnimating = now;
    // Only the end of the entrance needs work here. A change back to true, say when the model is
    // no longer busy, replays nothing.
    if (now) return;
    // Every part shown at once; the glow and the veil go.
    for (auto*& arrival : m_arrivals) {
        // Stopping leaves a part wherever it was, at 0.6 for example; the loop at the end of the
        // method then brings all of them to 1.
        if (arrival) arrival->stop();
    }
    if (m_glowAnimation) m_glowAnimation->stop();
    if (m_veilAnimation) m_veilAnimation->stop();
    m_panorama->setEntrance(false);
    for (int part = 0; part < 4; ++part)
        setArrival(part, 1);
}

// The scroll area is in no layout, so it is fitted to the screen by hand before the parts are
// placed.
void Welcome::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    m_scroll->setGeometry(rect());
    relayout();
}

bool Welcome::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_scroll->viewport() && event->type() == QEvent::Resize) relayout();
    // The event is only observed and goes on to the viewport as usual.
    return QWidget::eventFilter(watched, event);
}

// The scroll area and its viewport do not fill their background, so this colour shows wherever the
// canvas does not cover them.
void Welcome::paintEvent(QPaintEvent*) {
    QPainter(this).fillRect(rect(), WelcomePanorama::background(m_panorama->night()));
}
