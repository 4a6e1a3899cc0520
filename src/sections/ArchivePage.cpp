// The archive page and its restore buttons.
#include "sections/ArchivePage.h"

#include "design/ClampedLabel.h"
#include "design/Modifiers.h"
#include "design/PlainButton.h"
#include "language/L.h"
#include "model/ArchiveRestore.h"
#include "model/Follower.h"
#include "model/Model.h"
#include "sections/SectionRow.h"
#include "sections/Sections.h"

#include <QBoxLayout>
#include <QLabel>

#include <algorithm>
#include <cmath>

namespace {

/// One archived record: its record row and the button that brings it back.
class ArchiveItem : public QWidget {
  public:
    // The row is created by the host, and setParent() hands it to this item, so deleting the item
    // deletes its row and button too.
    ArchiveItem(SectionRow* row, QWidget* parent) : QWidget(parent), m_row(row) {
        auto* layout = new QHBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        row->setParent(this);
        layout->addWidget(row, 1, Qt::AlignVCenter);
        m_restore = new PlainButton(QString(), this);
        secondaryLink(m_restore);
        layout->addWidget(m_restore, 0, Qt::AlignVCenter);
    }
    SectionRow* row() const { return m_row; }
    PlainButton* restore() const { return m_restore; }

  private:
    SectionRow* m_row;
    PlainButton* m_restore;
};

} // namespace

ArchivePage::ArchivePage(Sections* host, QWidget* parent) : QWidget(parent), m_host(host) {
    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setAlignment(Qt::AlignTop);
    m_note = new ClampedLabel(QString(), 0, this);
    sub(m_note);
    m_layout->addWidget(m_note);
    m_empty = new QLabel(this);
    header(m_empty);
    m_layout->addWidget(m_empty);
    m_rowsBox = new QWidget(this);
    m_rowsLayout = new QVBoxLayout(m_rowsBox);
    m_rowsLayout->setContentsMargins(0, 0, 0, 0);
    m_rowsLayout->setSpacing(0);
    m_layout->addWidget(m_rowsBox);
    m_more = new PlainButton(QString(), this);
    secondaryLink(m_more);
    connect(m_more, &QAbstractButton::clicked, host, &Sections::showMore);
    m_layout->addWidget(m_more, 0, Qt::AlignLeft);

    m_follower = new Follower(this, [this] { sync(); });
    m_follower->follow(host->model(), {Model::Field::snap});
    m_follower->also(host, &Sections::limitChanged);
    // The texts are set in sync(), not here, so a change of language only has to run it again.
    m_follower->followLanguage();
    connect(host, &Sections::metricsChanged, this, [this](const WorkspaceSize& size) {
        m_layout->setSpacing(int(std::lround(size.sectionGap())));
    });
    // metricsChanged reports later changes only, so the first spacing is set by hand.
    m_layout->setSpacing(int(std::lround(host->metrics().sectionGap())));
    sync();
}

void ArchivePage::flush() {
    m_follower->flush();
}

// Walks the layout rather than m_rows, so the result is in display order. ArchiveItem has no
// Q_OBJECT, hence dynamic_cast; a layout item without a widget gives null and is skipped.
QList<SectionRow*> ArchivePage::rows() const {
    QList<SectionRow*> rows;
    for (int i = 0; i < m_rowsLayout->count(); ++i)
        if (auto* item = dynamic_cast<ArchiveItem*>(m_rowsLayout->itemAt(i)->widget()))
            rows << item->row();
    return rows;
}

PlainButton* ArchivePage::restoreButton(const QString& id) const {
    // The cast is valid because sync() puts nothing but ArchiveItem objects into m_rows. A null
    // pointer stays null through it, so a record beyond the limit gives no button.
    const auto* item = static_cast<ArchiveItem*>(m_rows.value(id));
    return item ? item->restore() : nullptr;
}

void ArchivePage::sync() {
    Model* model = m_host ? m_host->model() : nullptr;
    if (!model) return;
    m_note->setText(
        L("Записи остаются в исходных файлах с отметкой archived. Ссылки сохраняются."));
    m_empty->setText(L("В архиве пока пусто"));

    const QList<Entry>& records = model->archived();
    m_empty->setVisible(records.isEmpty());
    // Rows past the limit are not made at all.
    const qsizetype shown = std::min<qsizetype>(records.size(), m_host->limit());
    m_rows.sync(
        m_rowsLayout, records.first(shown),
        [this](const Entry& record) {
            auto* item = new ArchiveItem(m_host->row(record), m_rowsBox);
            // "Вернуть" stays enabled while saving: the model then refuses with its own toast.
            connect(item->restore(), &QAbstractButton::clicked, this, [this, item] {
                Model* m = m_host ? m_host->model() : nullptr;
                // The record is read from the row at the time of the click, not captured when the
                // item is made, because a reused item may have received a newer version through
                // setEntry() since then.
                if (m) restoreArchived(*m, item->row()->entry());
            });
            return item;
        },
        [](QWidget* item, const Entry& record) {
            static_cast<ArchiveItem*>(item)->row()->setEntry(record);
        });
    // Buttons are created without text, and reused ones may still show the previous language, so
    // the text is set on all of them after the rows are in place.
    for (QWidget* item : m_rows.rows())
        static_cast<ArchiveItem*>(item)->restore()->setText(L("Вернуть"));
    // A hidden widget takes no part in the layout, so an empty list does not leave an extra
    // section gap.
    m_rowsBox->setVisible(shown > 0);

    // The full count is passed, not the number shown, so the host can tell whether records remain
    // beyond the limit. No text means no link.
    const std::optional<QString> more = m_host->moreText(records.size());
    m_more->setVisible(more.has_value());
    if (more) m_more->setText(*more);
}
