// Row widgets kept by record id: reuse, order and removal, the cost of a sync in layout steps,
// and a row dropped from the list inside its own click handler.
#include "design/RowsById.h"

#include "storage/Entry.h"
#include "storage/Kind.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <QWidgetItem>

namespace {

QList<Entry> records(const QStringList& ids) {
    QList<Entry> out;
    for (const QString& id : ids) {
        Entry e(Kind::task, id);
        e.path = QStringLiteral("tasks/%1.md").arg(id);
        out.append(e);
    }
    return out;
}

template <typename Row> QStringList titles(const QList<Row*>& rows) {
    QStringList out;
    for (const Row* row : rows)
        out.append(row->text());
    return out;
}

void deleteLeftovers() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// A box layout that counts its steps the way a box layout costs them: a step at either end or
// by index costs one; taking from the middle shifts what follows; adding a widget that has been
// in a layout before makes Qt search the layout for it.
class CountingLayout : public QObject {
  public:
    explicit CountingLayout(QWidget* owner) : m_owner(owner) {}
    ~CountingLayout() override { qDeleteAll(m_items); }

    int count() const {
        ++steps;
        return int(m_items.size());
    }
    QLayoutItem* itemAt(int i) const {
        ++steps;
        return m_items.value(i);
    }
    QLayoutItem* takeAt(int i) {
        steps += m_items.size() - i;
        return m_items.takeAt(i);
    }
    void addItem(QLayoutItem* item) {
        ++steps;
        m_items.append(item);
    }
    void addWidget(QWidget* w) {
        steps += 1 + (w->testAttribute(Qt::WA_LaidOut) ? m_items.size() : 0);
        w->setParent(m_owner);
        w->setAttribute(Qt::WA_LaidOut);
        m_items.append(new QWidgetItem(w));
    }
    int stretch(int) const {
        ++steps;
        return 0;
    }
    void setStretch(int, int) { ++steps; }
    QWidget* parentWidget() const { return m_owner; }
    bool isEnabled() const { return m_enabled; }
    void setEnabled(bool enabled) { m_enabled = enabled; }
    void invalidate() { ++steps; }

    QList<QWidget*> widgets() const {
        QList<QWidget*> out;
        for (QLayoutItem* item : m_items)
            out.append(item->widget());
        return out;
    }

    mutable qint64 steps = 0;

  private:
    QWidget* m_owner;
    QList<QLayoutItem*> m_items;
    bool m_enabled = true;
};

TEST(RowsById, KeepsRowsByIdInOrderAndRemovesTheRest) {
    QWidget box;
    auto* layout = new QVBoxLayout(&box);
    auto* more = new QPushButton(QStringLiteral("more"));
    layout->addWidget(more, 2, Qt::AlignLeft);
    RowsById<QLabel> rows;
    int made = 0;
    int updated = 0;
    const auto make = [&](const Entry& e) {
        ++made;
        return new QLabel(e.title());
    };
    const auto update = [&](QLabel* row, const Entry& e) {
        ++updated;
        row->setText(e.title());
    };

    rows.sync(layout, records({"a", "b", "c"}), make, update);
    EXPECT_EQ(made, 3);
    QPointer<QLabel> a = rows.value(QStringLiteral("tasks/a.md"));
    QPointer<QLabel> b = rows.value(QStringLiteral("tasks/b.md"));
    QPointer<QLabel> c = rows.value(QStringLiteral("tasks/c.md"));
    ASSERT_TRUE(a && b && c);

    rows.sync(layout, records({"c", "a", "d"}), make, update);
    EXPECT_EQ(made, 4) << "only the new record gets a new row";
    EXPECT_EQ(updated, 2);
    EXPECT_EQ(rows.value(QStringLiteral("tasks/a.md")), a.data());
    EXPECT_EQ(rows.value(QStringLiteral("tasks/c.md")), c.data());
    EXPECT_EQ(rows.value(QStringLiteral("tasks/b.md")), nullptr);
    EXPECT_EQ(titles(rows.rows()), QStringList({"c", "a", "d"}));
    EXPECT_EQ(rows.ids(), QStringList({"tasks/c.md", "tasks/a.md", "tasks/d.md"}));
    ASSERT_EQ(layout->count(), 4);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(layout->itemAt(i)->widget(), rows.rows()[i]) << i;
    EXPECT_EQ(layout->itemAt(3)->widget(), more) << "what follows the rows stays after them";
    EXPECT_EQ(layout->stretch(3), 2);
    EXPECT_EQ(layout->itemAt(3)->alignment(), Qt::AlignLeft);
    ASSERT_TRUE(b) << "a row that goes is deleted only back in the event loop";
    EXPECT_EQ(layout->indexOf(b), -1);
    EXPECT_FALSE(b->isVisibleTo(&box));
    deleteLeftovers();
    EXPECT_FALSE(b);

    rows.sync(layout, records({}), make, update);
    deleteLeftovers();
    EXPECT_FALSE(a);
    EXPECT_FALSE(c);
    EXPECT_TRUE(rows.rows().isEmpty());
    ASSERT_EQ(layout->count(), 1);
    EXPECT_EQ(layout->itemAt(0)->widget(), more);
}

TEST(RowsById, ASyncCostsInProportionToTheRows) {
    // Each sync of n rows: fill, reverse, drop every other, put new rows in front, the same
    // again. The steps of each stay within a fixed multiple of n, for n and for 4n.
    const auto ids = [](int from, int to, int step) {
        QStringList out;
        for (int i = from; step > 0 ? i < to : i > to; i += step)
            out.append(QString::number(i));
        return out;
    };
    for (const int n : {500, 2000}) {
        QWidget owner;
        CountingLayout layout(&owner);
        RowsById<QLabel, CountingLayout> rows;
        const auto make = [](const Entry& e) { return new QLabel(e.title()); };
        const auto update = [](QLabel* row, const Entry& e) { row->setText(e.title()); };
        const QList<QStringList> syncs = {
            ids(0, n, 1),
            ids(n - 1, -1, -1),
            ids(0, n, 2),
            ids(n, 2 * n, 2) + ids(0, n, 2),
            ids(n, 2 * n, 2) + ids(0, n, 2),
        };
        for (qsizetype s = 0; s < syncs.size(); ++s) {
            layout.steps = 0;
            rows.sync(&layout, records(syncs[s]), make, update);
            EXPECT_LE(layout.steps, 8 * n) << "sync " << s << " of " << n << " rows";
            ASSERT_EQ(titles(rows.rows()), syncs[s]);
            ASSERT_EQ(layout.widgets().size(), syncs[s].size());
            for (qsizetype i = 0; i < syncs[s].size(); ++i)
                ASSERT_EQ(layout.widgets()[i], rows.rows()[i]) << i;
            deleteLeftovers();
        }
    }
}

/// A row that counts the moves and resizes it receives.
struct GeometryRow : QLabel {
    using QLabel::QLabel;
    bool event(QEvent* e) override {
        if (e->type() == QEvent::Move || e->type() == QEvent::Resize) ++events;
        return QLabel::event(e);
    }
    static inline qint64 events = 0;
};

TEST(RowsById, RowsAddedToAShownListAreLaidOutOnceNotOnceARow) {
    // A list laid out again for every row shown moves every row below the new ones once a row,
    // n * n in all.
    const auto ids = [](int from, int to) {
        QStringList out;
        for (int i = from; i < to; ++i)
            out.append(QString::number(i));
        return out;
    };
    constexpr int n = 150;
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    RowsById<GeometryRow> rows;
    const auto make = [](const Entry& e) { return new GeometryRow(e.title()); };
    const auto update = [](GeometryRow* row, const Entry& e) { row->setText(e.title()); };
    rows.sync(layout, records(ids(0, n)), make, update);
    window.resize(300, 4000);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QCoreApplication::sendPostedEvents();
    // New rows at the top push every kept row down.
    GeometryRow::events = 0;
    rows.sync(layout, records(ids(n, 2 * n) + ids(0, n)), make, update);
    QCoreApplication::sendPostedEvents();
    EXPECT_LE(GeometryRow::events, 6 * n);
    EXPECT_GT(rows.value(QStringLiteral("tasks/0.md"))->y(), rows.rows()[n - 1]->y());
}

TEST(RowsById, ARowDroppedInsideItsOwnClickLivesUntilTheClickIsHandled) {
    QWidget box;
    auto* layout = new QVBoxLayout(&box);
    RowsById<QPushButton> rows;
    QPointer<QPushButton> clicked;
    bool aliveInside = false;
    bool outOfTheLayout = false;
    const auto update = [](QPushButton* row, const Entry& e) { row->setText(e.title()); };
    std::function<QPushButton*(const Entry&)> make = [&](const Entry& e) {
        auto* row = new QPushButton(e.title());
        QObject::connect(row, &QPushButton::clicked, &box, [&, row] {
            // The click removes its own row from the list, as a commit applied at once does.
            rows.sync(layout, records({"b"}), make, update);
            aliveInside = !clicked.isNull();
            outOfTheLayout = layout->indexOf(row) == -1;
        });
        return row;
    };
    rows.sync(layout, records({"a", "b"}), make, update);
    box.resize(200, 100);
    box.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
    clicked = rows.value(QStringLiteral("tasks/a.md"));
    QTest::mouseClick(clicked, Qt::LeftButton);
    EXPECT_TRUE(aliveInside);
    EXPECT_TRUE(outOfTheLayout);
    EXPECT_TRUE(clicked) << "still there once the button's own handling returned";
    EXPECT_EQ(titles(rows.rows()), QStringList{"b"});
    deleteLeftovers();
    EXPECT_FALSE(clicked);
}

} // namespace
