// Joining indexes of rows indexed apart, as a first scan does folder by folder: the lists must be
// those of one index of all the rows.
#include "storage/TaskIndexJoin.h"
#include "IndexRecords.h"
#include "storage/IndexAsRead.h"

#include <QDate>

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

namespace {

using index_records::Meta;
using index_records::paths;
using index_records::record;

/// Records of every kind folder in the snapshot's order: equal titles and days (the path
/// decides), no titles (the file name stands in), archived records in every folder, notes in
/// the notes and the days, goals of several periods, dated and undated tasks and promises.
QList<Entry> mixedVault() {
    std::mt19937 random(1701);
    const auto pick = [&](std::initializer_list<const char*> values) {
        return QString::fromUtf8(*(values.begin() + random() % values.size()));
    };
    const auto day = [](int offset) {
        return QDate(2024, 1, 1).addDays(offset).toString(QStringLiteral("yyyy-MM-dd"));
    };
    QList<Entry> rows;
    for (int i = 0; i < 6000; ++i) {
        const QString archived = random() % 8 ? QString() : QStringLiteral("yes");
        const QString created = pick({"", "2025-01-01", "2025-01-02", "2024-12-31"});
        const QString title = pick({"Дело", "дело", "", "Ёж", "😀"});
        switch (random() % 12) {
        case 0:
            rows.append(record(QStringLiteral("Проекты/p%1.md").arg(i),
                               {{"title", title}, {"archived", archived}}));
            break;
        case 1:
        case 2: {
            Entry dayRecord = record(QStringLiteral("Дни/%1.md").arg(day(i)),
                                     {{"archived", archived},
                                      {"created", created},
                                      {"review", pick({"", "", "Тихо"})},
                                      {"toSelf", pick({"", "", "", "Письмо"})}});
            // A day read from its file is a journal day.
            if (random() % 4) dayRecord.original = QByteArray("---\n");
            rows.append(dayRecord);
            break;
        }
        case 3:
        case 4:
            rows.append(record(QStringLiteral("Заметки/n%1.md").arg(i),
                               {{"title", title}, {"created", created}, {"archived", archived}}));
            break;
        case 5:
            rows.append(record(QStringLiteral("Цели/g%1.md").arg(i),
                               {{"title", title},
                                {"period", pick({"Недели", "Годы"})},
                                {"date", pick({"2025-01-06", "2025"})},
                                {"archived", archived}}));
            break;
        case 6:
            rows.append(record(QStringLiteral("Недели/w%1.md").arg(i),
                               {{"title", title}, {"archived", archived}}));
            break;
        default:
            rows.append(record(QStringLiteral("Дела/t%1.md").arg(i),
                               {{"title", title},
                                {"created", created},
                                {"date", random() % 3 ? day(int(random() % 60)) : QString()},
                                {"project", random() % 5 ? "" : "P"},
                                {"done", random() % 3 ? "" : "yes"},
                                {"archived", archived},
                                {"person", random() % 4 ? "" : pick({"Ольга", "Борис"})}}));
        }
    }
    return rows;
}

/// The rows of each kind folder, in the order of `rows`.
std::vector<QList<Entry>> byFolder(const QList<Entry>& rows) {
    std::vector<QList<Entry>> folders;
    QStringList names;
    for (const Entry& e : rows) {
        const QString folder = e.path.section(u'/', 0, 0);
        qsizetype at = names.indexOf(folder);
        if (at < 0) {
            at = names.size();
            names.append(folder);
            folders.emplace_back();
        }
        folders[size_t(at)].append(e);
    }
    return folders;
}

QStringList sortedPaths(const QList<Entry>& list) {
    QStringList out = paths(list);
    out.sort();
    return out;
}

/// Every list equal to the one index's, the two without an order as sets.
void expectSameLists(const TaskIndex& joined, const TaskIndex& one, const std::string& what) {
    EXPECT_EQ(sortedPaths(joined.all), sortedPaths(one.all)) << what;
    EXPECT_EQ(joined.dated.keys().size(), one.dated.keys().size()) << what;
    for (auto it = one.dated.cbegin(); it != one.dated.cend(); ++it)
        EXPECT_EQ(sortedPaths(joined.dated.value(it.key())), sortedPaths(it.value()))
            << what << " " << it.key().toStdString();
    EXPECT_EQ(paths(joined.companion.captures), paths(one.companion.captures)) << what;
    EXPECT_EQ(paths(joined.companion.promises), paths(one.companion.promises)) << what;
    EXPECT_EQ(paths(joined.projects), paths(one.projects)) << what;
    EXPECT_EQ(joined.journalDates, one.journalDates) << what;
    EXPECT_EQ(paths(joined.notes), paths(one.notes)) << what;
    EXPECT_EQ(paths(joined.archived), paths(one.archived)) << what;
    EXPECT_EQ(joined.goals.keys().size(), one.goals.keys().size()) << what;
    for (auto it = one.goals.cbegin(); it != one.goals.cend(); ++it)
        EXPECT_EQ(paths(joined.goals.value(it.key())), paths(it.value()))
            << what << " " << it.key().toStdString();
}

TaskIndex indexOfAll(const QList<Entry>& rows) {
    Snapshot snapshot;
    for (const Entry& e : rows)
        snapshot.rows.insert(e.path, e);
    return TaskIndex(snapshot, 1);
}

} // namespace

// By folder, in another order of folders, with a folder cut into runs and empty parts between:
// the join gives the lists of one index.
TEST(TaskIndexJoin, GivesTheListsOfOneIndexOfAllRows) {
    const QList<Entry> rows = mixedVault();
    const TaskIndex one = indexOfAll(rows);
    ASSERT_GT(one.companion.captures.size(), 50);
    ASSERT_GT(one.companion.promises.size(), 50);
    ASSERT_GT(one.notes.size(), 500);
    ASSERT_GT(one.archived.size(), 300);
    ASSERT_GT(one.journalDates.size(), 500);
    ASSERT_EQ(one.goals.size(), 4);

    std::vector<QList<Entry>> folders = byFolder(rows);
    ASSERT_GE(folders.size(), 6u);
    std::vector<std::vector<QList<Entry>>> splits{folders};
    std::reverse(folders.begin(), folders.end());
    splits.push_back(folders);
    std::vector<QList<Entry>> runs;
    for (qsizetype from = 0; from < rows.size(); from += 777) {
        runs.push_back(rows.mid(from, 777));
        runs.emplace_back();
    }
    splits.push_back(runs);
    for (size_t s = 0; s < splits.size(); ++s) {
        for (size_t parts : {1, 3}) {
            TaskIndexJoin join;
            for (const QList<Entry>& part : splits[s])
                join.add(TaskIndex(part, parts));
            expectSameLists(join.take(), one,
                            "split " + std::to_string(s) + ", parts " + std::to_string(parts));
        }
    }
}

TEST(TaskIndexJoin, TakeStartsAgainEmpty) {
    const QList<Entry> rows = mixedVault().mid(0, 300);
    TaskIndexJoin join;
    join.add(TaskIndex(rows, 1));
    expectSameLists(join.take(), indexOfAll(rows), "first");
    EXPECT_EQ(join.take(), TaskIndex());
}

TEST(IndexAsRead, IndexesFoldersAsTheyComeAndJoinsThemInOrder) {
    const QList<Entry> rows = mixedVault();
    IndexAsRead reading;
    for (QList<Entry> folder : byFolder(rows))
        reading.add(std::move(folder));
    EXPECT_EQ(reading.rows(), rows.size());
    const TaskIndex index = reading.take();
    expectSameLists(index, indexOfAll(rows), "as read");
    // Within one folder, the order of the rows as handed over.
    QStringList tasks;
    for (const Entry& e : rows)
        if (e.kind() == Kind::task && e.active()) tasks.append(e.path);
    EXPECT_EQ(paths(index.all), tasks);

    IndexAsRead none;
    EXPECT_EQ(none.rows(), 0);
    EXPECT_EQ(none.take(), TaskIndex());
}
