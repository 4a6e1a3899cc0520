// The topic list of the tutorial browser.
#include "tutorial/LearningGuideTopics.h"

#include "design/Color.h"
#include "design/Fonts.h"
#include "design/SymbolView.h"
#include "design/Symbols.h"
#include "design/ThemedPalette.h"
#include "design/TutorialSizes.h"
#include "language/L.h"
#include "tutorial/Lesson.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QScrollBar>
#include <QVBoxLayout>

namespace {

/// The heading before a lesson that starts a group; empty for the others.
QString groupBefore(const QString& id) {
    // These ids do not depend on the interface language, so the headings created once in the
    // list's constructor still stand before the right lessons when sync() fetches their texts
    // again.
    if (id == QLatin1String("intent")) return L("День с Ильваром");
    if (id == QLatin1String("week")) return L("Планы и итоги");
    if (id == QLatin1String("archive")) return L("Ваши записи");
    return {};
}

} // namespace

LearningGuideTopic::LearningGuideTopic(QWidget* parent) : QAbstractButton(parent) {
    // setChecked() has no effect on a button that is not checkable, so setCurrent() and the
    // highlight depend on this.
    setCheckable(true);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(TutorialSizes::topicPadding, TutorialSizes::topicPadding,
                               TutorialSizes::topicPadding, TutorialSizes::topicPadding);
    layout->setSpacing(7);
    // The symbol is drawn at the size of the name's text, in a column of its own width.
    m_symbol = new SymbolView(QString(), Color::ink,
                              Symbols::side(systemFont(TutorialSizes::topicPoints)), this);
    m_symbol->setFixedWidth(int(TutorialSizes::topicSymbolWidth));
    m_symbol->setAccessibleName(QString());
    m_name = new QLabel(this);
    m_name->setTextFormat(Qt::PlainText);
    m_name->setWordWrap(true);
    m_name->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_name->setFont(systemFont(TutorialSizes::topicPoints));
    layout->addWidget(m_symbol, 0, Qt::AlignVCenter);
    layout->addWidget(m_name, 1);
    // Gives the row its first colours and weight; the symbol and the label must exist by now.
    setCurrent(false);
}

// The visible name is drawn by the label, which can wrap. The button's own text is not painted,
// since paintEvent() draws just the highlight.
void LearningGuideTopic::setLesson(const QString& symbol, const QString& name) {
    m_symbol->setName(symbol);
    m_name->setText(name);
    setText(name);
    setAccessibleName(name);
}

QString LearningGuideTopic::name() const {
    return m_name->text();
}

// The check state is the single record of being current: current() and paintEvent() both read it.
// The heavier weight can make a name wrap differently and so change the row's height.
void LearningGuideTopic::setCurrent(bool current) {
    setChecked(current);
    const Color color = current ? Color::white : Color::ink;
    m_symbol->setColor(color);
    setForeground(m_name, color);
    m_name->setFont(
        systemFont(TutorialSizes::topicPoints, current ? QFont::DemiBold : QFont::Normal));
    update();
}

void LearningGuideTopic::paintEvent(QPaintEvent*) {
    // Other rows paint nothing themselves and let the list's background show through. The symbol
    // and name are child widgets and are drawn over the fill.
    if (!isChecked()) return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    shape.addRoundedRect(QRectF(rect()), TutorialSizes::topicRadius, TutorialSizes::topicRadius);
    painter.fillPath(shape, Color::pine.resolved());
}

LearningGuideTopics::LearningGuideTopics(QWidget* parent) : QScrollArea(parent) {
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setFixedWidth(TutorialSizes::topicListWidth);
    viewport()->setAutoFillBackground(false);

    auto* content = new QWidget;
    content->setAutoFillBackground(false);
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(3);
    // Rows and headings are created here without texts; sync() has to be called before the list
    // shows any. The number of rows is fixed from now on.
    for (const Lesson& lesson : Lesson::all()) {
        QLabel* heading = nullptr;
        if (!groupBefore(lesson.id).isEmpty()) {
            heading = new QLabel(content);
            heading->setTextFormat(Qt::PlainText);
            heading->setFont(systemFont(TutorialSizes::topicsHeadingPoints, QFont::Medium));
            setForeground(heading, Color::muted);
            heading->setContentsMargins(8, 8, 0, 3);
            column->addWidget(heading);
        }
        // Appended even when null, so that a lesson's index finds both its row and its heading.
        m_headings.append(heading);
        auto* row = new LearningGuideTopic(content);
        // Read before the row is appended, so it equals the row's own position: 0 for the first, 1
        // for the second. The lambda keeps its own copy.
        const qsizetype index = m_rows.size();
        connect(row, &QAbstractButton::clicked, this, [this, index] { emit chosen(index); });
        column->addWidget(row);
        m_rows.append(row);
    }
    column->addStretch(1);
    setWidget(content);
}

// `index` must be a valid lesson position; at() does not tolerate one out of range.
QLabel* LearningGuideTopics::heading(qsizetype index) const {
    return m_headings.at(index);
}

void LearningGuideTopics::sync(qsizetype current) {
    const QList<Lesson>& lessons = Lesson::all();
    // Stops at the shorter of the two lists. A `current` that matches no row simply leaves all of
    // them unhighlighted.
    for (qsizetype i = 0; i < m_rows.size() && i < lessons.size(); ++i) {
        m_rows[i]->setLesson(lessons[i].symbol, lessons[i].name);
        m_rows[i]->setCurrent(i == current);
        if (m_headings[i]) m_headings[i]->setText(groupBefore(lessons[i].id));
    }
    // Remembered for revealCurrent(), since this method does not scroll by itself.
    m_current = current;
}

void LearningGuideTopics::revealCurrent() {
    if (m_current < 0 || m_current >= m_rows.size()) return;
    // New names or weights may have left the layout pending; activating it first gives the rows
    // their final places before one is scrolled to.
    if (QWidget* content = widget(); content && content->layout()) content->layout()->activate();
    // With zero margins a row already fully in view causes no scrolling.
    ensureWidgetVisible(m_rows[m_current], 0, 0);
}
