// A goal row of the period pages.
#include "sections/PeriodGoal.h"

#include "design/LinearProgress.h"
#include "design/Modifiers.h"
#include "design/SectionSizes.h"
#include "design/ShownText.h"
#include "design/TextBlock.h"
#include "language/L.h"
#include "storage/Keys.h"

#include <QBoxLayout>
#include <QLabel>
#include <QProgressBar>

#include <cmath>

namespace {

/// A decimal number written as the whole text, as a user types one.
std::optional<double> number(const QString& text) {
    if (text.isEmpty() || text.trimmed() != text) return std::nullopt;
    bool ok = false;
    const double value = text.toDouble(&ok);
    if (!ok) return std::nullopt;
    return value;
}

QString shownValue(const Entry& goal) {
    // Only an empty value becomes "0"; any other text is shown as written, number or not.
    const QString value = goal.get(Key::value);
    return value.isEmpty() ? QStringLiteral("0") : value;
}
} // namespace

PeriodGoal::PeriodGoal(QWidget* parent) : RowButton(Qt::Vertical, parent) {
    box()->setContentsMargins(0, SectionSizes::periodGoalPadding, 0,
                              SectionSizes::periodGoalPadding);
    box()->setSpacing(SectionSizes::periodGoalSpacing);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    auto* top = new QWidget(this);
    auto* row = new QHBoxLayout(top);
    row->setContentsMargins(0, 0, 0, 0);
    // The title wraps, so a long one never widens the page; it takes the row's free width.
    m_title = textBlock(top);
    m_progress = new QLabel(top);
    m_progress->setTextFormat(Qt::PlainText);
    sub(m_progress);
    row->addWidget(m_title, 1, Qt::AlignVCenter);
    row->addWidget(m_progress, 0, Qt::AlignVCenter);
    m_bar = linearProgress(barSteps, this);
    add(top);
    add(m_bar);
}

std::optional<QString> PeriodGoal::progressText(const Entry& goal) {
    const QString target = goal.get(Key::target);
    // Any target text is enough here, while fraction() needs a number above 0. A target of "many"
    // therefore gets a text but no bar.
    if (target.isEmpty()) return std::nullopt;
    return shownValue(goal) + QStringLiteral(" / ") + target + u' ' + goal.get(Key::unit);
}

std::optional<double> PeriodGoal::fraction(const Entry& goal) {
    const auto target = number(goal.get(Key::target));
    // Written as a negated comparison so that a NaN target is turned away too, along with zero and
    // negative ones.
    if (!target || !(*target > 0)) return std::nullopt;
    const auto value = number(goal.get(Key::value));
    // A value that is empty or no number counts as 0 and gives an empty bar, not a missing one. A
    // value of 3 with a target of 12 gives 0.25; 15 of 12 gives 1.25, cut to 1 below.
    const double share = value ? *value / *target : 0;
    // NaN fails both comparisons and ends as an empty bar.
    if (!(share > 0)) return 0.0;
    return std::min(share, 1.0);
}

void PeriodGoal::setGoal(const Entry& goal) {
    m_goal = goal;
    m_title->setText(shownPart(goal.title()));
    const auto text = progressText(goal);
    m_progress->setText(text.value_or(QString()));
    m_progress->setVisible(text.has_value());
    const auto share = fraction(goal);
    m_bar->setVisible(share.has_value());
    // Rounded to the nearest step: 1 of 3 sets step 333 of 1000.
    m_bar->setValue(int(std::lround(share.value_or(0) * barSteps)));
    // The accessible name takes the whole title, while the label takes what shownPart() returns
    // for it.
    setAccessibleName(goal.title());
    const QString target = goal.get(Key::target);
    setAccessibleDescription(target.isEmpty() ? QString()
                                              : L("%@ из %@", shownValue(goal), target));
}

void PeriodGoal::setMetrics(const WorkspaceSize& size) {
    m_title->setFont(size.font(14));
}
