// The row of one record on the secondary pages.
#include "sections/SectionRow.h"

#include "design/ClampedLabel.h"
#include "design/Color.h"
#include "design/Modifiers.h"
#include "design/SectionSizes.h"
#include "design/SymbolView.h"
#include "model/Follower.h"
#include "model/Model.h"
#include "storage/Date.h"
#include "storage/Keys.h"

#include <QBoxLayout>

namespace {
// Shows one record as a clickable row whose title, subtitle, icon and tap target depend on the
// record's kind. setEntry stores the record and sync redraws from that copy, so a row can be
// reused for another record without being rebuilt. The language follower calls the same sync,
// because a day's title is a formatted date. The static helpers hold the choices by kind and need
// no row.
constexpr int kSubtitleLines = 2;
} // namespace

SectionRow::SectionRow(Model* model, const Entry& entry, QWidget* parent)
    : RowButton(Qt::Horizontal, parent), m_model(model) {
    box()->setContentsMargins(0, SectionSizes::sectionRowPadding, 0,
                              SectionSizes::sectionRowPadding);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    m_icon = new SymbolView(QStringLiteral("doc.text"), Color::greenInk, 16, this);
    auto* lines = new QWidget(this);
    auto* column = new QVBoxLayout(lines);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(SectionSizes::sectionRowLineSpacing);
    // The user's text as typed, never markup ("<img src=…>" must not load a file), wrapping
    // within the row however long it is.
    m_title = new ClampedLabel(QString(), 0, lines);
    m_subtitle = new ClampedLabel(QString(), kSubtitleLines, lines);
    sub(m_subtitle);
    column->addWidget(m_title);
    column->addWidget(m_subtitle);
    m_chevron = new SymbolView(QStringLiteral("chevron.right"), Color::secondary, 12, this);
    add(m_icon, 0, Qt::AlignVCenter);
    add(lines, 1);
    add(m_chevron, 0, Qt::AlignVCenter);
    connect(this, &QAbstractButton::clicked, this, [this] {
        // The stored entry is read at click time, so the tap opens the record last set. The
        // guarded pointer makes a click do nothing once the model is gone.
        if (m_model) open(*m_model, m_entry);
    });
    // A day's date is written in the interface language.
    m_follower = new Follower(this, [this] { sync(); });
    m_follower->followLanguage();
    // This comes last because sync writes to the labels and the icon, which must exist by then.
    setEntry(entry);
}

void SectionRow::setEntry(const Entry& entry) {
    m_entry = entry;
    sync();
}

void SectionRow::sync() {
    const Entry& entry = m_entry;
    m_icon->setName(symbolOf(entry));
    m_title->setText(titleOf(entry));
    const QString subtitle = subtitleOf(entry);
    m_subtitle->setText(subtitle);
    // Hiding an empty subtitle removes its line and the spacing, so the title stands alone.
    m_subtitle->setVisible(!subtitle.isEmpty());
    setAccessibleName(titleOf(entry));
}

void SectionRow::setMetrics(const WorkspaceSize& size) {
    m_title->setFont(size.font(14, QFont::Medium));
    m_icon->setSide(size.fontSize(16));
    m_chevron->setSide(size.fontSize(12));
}

QString SectionRow::title() const {
    return m_title->text();
}

QString SectionRow::subtitle() const {
    return m_subtitle->text();
}

QString SectionRow::symbol() const {
    return m_icon->name();
}

QString SectionRow::titleOf(const Entry& entry) {
    // A day whose key does not parse as a date falls through to the record's own title.
    if (entry.kind() == Kind::day)
        if (const auto date = Date::parse(entry.dayKey()))
            return date->displayDate(QStringLiteral("d MMM yyyy"));
    return entry.title();
}

QString SectionRow::subtitleOf(const Entry& entry) {
    if (entry.kind() != Kind::day) return entry.body;
    const QString review = entry.get(Key::review);
    // With an empty review and a letter "Rest", the result is "Rest"; with both empty it is an
    // empty string, and sync hides the line.
    return review.isEmpty() ? entry.get(Key::toSelf) : review;
}

QString SectionRow::symbolOf(const Entry& entry) {
    switch (entry.kind()) {
    case Kind::day:
        return QStringLiteral("moon");
    case Kind::goal:
        return QStringLiteral("target");
    default:
        return QStringLiteral("doc.text");
    }
}

void SectionRow::open(Model& model, const Entry& entry) {
    // Only a day with a readable date returns early; one with an unreadable key opens in the
    // editor like any other record.
    if (entry.kind() == Kind::day)
        if (const auto date = Date::parse(entry.dayKey())) {
            model.change(*date);
            return;
        }
    model.setPanel(Panel(Panel::edit, entry));
}
