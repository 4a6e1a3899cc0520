// A list of record rows limited by the host's list limit.
#include "sections/SectionList.h"

#include "design/Modifiers.h"
#include "design/PlainButton.h"
#include "sections/SectionRow.h"
#include "sections/Sections.h"

#include <QVBoxLayout>

#include <algorithm>

// Shows the first records of a list, up to the host's limit, with a link under them that asks the
// host for more. A click goes to the host, which raises its limit and emits limitChanged, and that
// runs sync again on the stored entries. The link enters the layout first, and rows are inserted
// from index 0, so they stay above it.
SectionList::SectionList(Sections* host, QWidget* parent) : QWidget(parent), m_host(host) {
    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(0);
    m_more = new PlainButton(QString(), this);
    secondaryLink(m_more);
    m_more->hide();
    m_layout->addWidget(m_more, 0, Qt::AlignLeft);
    connect(m_more, &QAbstractButton::clicked, host, &Sections::showMore);
    connect(host, &Sections::limitChanged, this, &SectionList::sync);
}

void SectionList::setEntries(const QList<Entry>& entries) {
    m_entries = entries;
    sync();
}

void SectionList::sync() {
    if (!m_host) return;
    // Rows past the limit are not made at all.
    const qsizetype shown = std::min<qsizetype>(m_entries.size(), m_host->limit());
    // With 200 entries and a limit of 75, only the first 75 get a row.
    m_rows.sync(
        m_layout, m_entries.first(shown),
        [this](const Entry& entry) {
            SectionRow* row = m_host->row(entry);
            // The host makes the row as its own child, so it is moved under this list.
            if (row->parentWidget() != this) row->setParent(this);
            return row;
        },
        [](SectionRow* row, const Entry& entry) { row->setEntry(entry); });

    // The full count is passed, not the shown one, because the text tells how many remain.
    const std::optional<QString> text = m_host->moreText(m_entries.size());
    m_more->setVisible(text.has_value());
    if (text) m_more->setText(*text);
}

QList<SectionRow*> SectionList::rows() const {
    QList<SectionRow*> rows;
    // The layout also holds the link, which the cast skips.
    for (int i = 0; i < m_layout->count(); ++i)
        if (auto* row = qobject_cast<SectionRow*>(m_layout->itemAt(i)->widget())) rows << row;
    return rows;
}
