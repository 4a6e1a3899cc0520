// The sample task's row in the example day.
#include "tutorial/Walkthrough.h"

#include "design/ClampedLabel.h"
#include "design/Color.h"
#include "design/Fonts.h"
#include "design/FormDesign.h"
#include "design/SymbolView.h"
#include "design/Symbols.h"
#include "design/TutorialSizes.h"
#include "language/L.h"

#include <QHBoxLayout>
#include <QPainter>

// Shows one task as a clickable row, with a circle and a title over a tinted shape. The row only
// reports the click: its owner decides the new state and passes it back through setTask(), which
// updates symbol, title and accessible name together.
WalkthroughTaskRow::WalkthroughTaskRow(QWidget* parent) : QAbstractButton(parent) {
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(TutorialSizes::walkthroughRowInset, TutorialSizes::walkthroughRowInset,
                            TutorialSizes::walkthroughRowInset, TutorialSizes::walkthroughRowInset);
    row->setSpacing(TutorialSizes::walkthroughRowSpacing);
    m_symbol =
        new SymbolView(QStringLiteral("circle"), Color::greenInk,
                       Symbols::side(systemFont(TutorialSizes::walkthroughRowSymbolPoints)), this);
    m_title = new ClampedLabel(QString(), 2, this);
    row->addWidget(m_symbol, 0, Qt::AlignVCenter);
    row->addWidget(m_title, 1, Qt::AlignVCenter);
}

void WalkthroughTaskRow::setTask(const QString& title, bool done) {
    m_done = done;
    m_symbol->setName(done ? QStringLiteral("checkmark.circle.fill") : QStringLiteral("circle"));
    // Starts from the row's own font each time, so the strike-out goes away again when the task is
    // reopened.
    QFont font = this->font();
    font.setStrikeOut(done);
    m_title->setFont(font);
    m_title->setText(title);
    setText(title);
    // Names what a click will do, not the present state: a task that is done is announced with
    // "Вернуть дело".
    setAccessibleName((done ? L("Вернуть дело ") : L("Завершить дело ")) + title);
    update();
}

QString WalkthroughTaskRow::title() const {
    return m_title->text();
}

QString WalkthroughTaskRow::symbolName() const {
    return m_symbol->name();
}

// Paints the background only; the symbol and the title are child widgets and draw themselves on
// top.
void WalkthroughTaskRow::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillPath(FormDesign::shape(QRectF(rect())),
                     Color::greenInk.opacity(fillOpacity).resolved());
}
