// Makes the benchmark vaults: tasks, days, notes, a few projects, weeks and goals, all in Russian
// and in the record file format, in the light mix or the realistic one.
#include "BenchVault.h"

#include "platform/PosixFile.h"
#include "storage/Entry.h"
#include "storage/Kind.h"
#include "storage/Text.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QStringList>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <memory>
#include <random>
#include <unistd.h>

namespace bench {
namespace {

// The order and number of the words decide what each random draw picks, so an edit here changes
// the text of every vault made afterwards.
const QStringList& words() {
    static const QStringList list =
        QStringLiteral(
            "утро вечер работа дом письмо встреча проект отчёт звонок магазин хлеб молоко книга "
            "прогулка парк река лес город улица окно чай кофе друг мама папа брат сестра сын дочь "
            "школа урок задача план неделя месяц год праздник подарок поездка поезд вокзал билет "
            "машина ремонт кухня комната сад огород цветы дерево солнце дождь снег ветер погода "
            "здоровье врач аптека спорт бег зарядка сон отдых музыка фильм театр выставка музей "
            "идея мысль вопрос ответ решение причина результат успех ошибка опыт привычка цель "
            "шаг начало конец середина время минута час разговор совет помощь забота радость "
            "усталость спокойствие тишина порядок список заметка черновик страница глава статья "
            "новость бюджет счёт оплата договор клиент коллега начальник команда собрание "
            "презентация таблица почта сообщение телефон компьютер программа файл папка "
            "важный новый старый большой маленький быстрый медленный тихий громкий светлый "
            "тёмный тёплый холодный трудный лёгкий хороший плохой главный последний первый "
            "сделать написать позвонить купить прочитать посмотреть подумать решить начать "
            "закончить отправить проверить убрать приготовить встретить забрать оплатить")
            .split(u' ', Qt::SkipEmptyParts);
    return list;
}

/// Text of roughly `bytes` bytes of UTF-8, in sentences.
QString prose(std::mt19937_64& rng, qsizetype bytes, bool common) {
    const QStringList& vocabulary = words();
    QString text;
    // Counted in UTF-8 because a Cyrillic letter takes two bytes there but one unit in a QString.
    qsizetype used = 0; // UTF-8 bytes so far
    const auto add = [&](const QString& piece) {
        text += piece;
        used += piece.toUtf8().size();
    };
    bool sentenceStart = true;
    // The opening word is not in the vocabulary, so among generated bodies it marks those made
    // with `common`. The sentence is then already under way, and the next word stays in lower
    // case.
    if (common) {
        add(QStringLiteral("Сегодня "));
        sentenceStart = false;
    }
    while (used < bytes) {
        QString word = vocabulary[qsizetype(rng() % vocabulary.size())];
        if (sentenceStart) word[0] = word[0].toUpper();
        add(word);
        // About one word in nine ends a sentence, and one such end in five also ends the
        // paragraph. The second draw happens only after a sentence end, so the conditions' order
        // affects all later draws.
        sentenceStart = rng() % 9 == 0;
        add(sentenceStart ? QStringLiteral(". ") : QStringLiteral(" "));
        if (sentenceStart && rng() % 5 == 0) add(QStringLiteral("\n\n"));
    }
    return text.trimmed() + QStringLiteral(".\n");
}

// Has the shape of a version 4 UUID: a fixed 4 opens the third group, and 0x8000 | (b >> 50) lies
// between 8000 and BFFF, since b >> 50 has 14 bits. The 36 characters and the final zero fit in
// 40.
QString uuidFrom(std::mt19937_64& rng) {
    const quint64 a = rng();
    const quint64 b = rng();
    char text[40];
    std::snprintf(text, sizeof text, "%08llX-%04llX-4%03llX-%04llX-%012llX",
                  (unsigned long long)(a >> 32), (unsigned long long)((a >> 16) & 0xFFFF),
                  (unsigned long long)(a & 0xFFF), (unsigned long long)(0x8000 | (b >> 50)),
                  (unsigned long long)(b & 0xFFFFFFFFFFFFull));
    return QString::fromLatin1(text);
}

// Day 0 is 1990-01-01 and day 31 is 1990-02-01. The random dates below use 0 to 11999, which ends
// at 2022-11-08.
QString dayKey(qint64 n) {
    return QDate(1990, 1, 1).addDays(n).toString(QStringLiteral("yyyy-MM-dd"));
}

// The count must be at least 1, since the first letter is raised without a check for an empty
// title. A word may occur twice.
QString titleFrom(std::mt19937_64& rng, int count) {
    const QStringList& vocabulary = words();
    QStringList picked;
    for (int i = 0; i < count; ++i)
        picked.append(vocabulary[qsizetype(rng() % vocabulary.size())]);
    QString title = picked.join(u' ');
    title[0] = title[0].toUpper();
    return title;
}

bool writeWhole(const QString& path, const QByteArray& bytes) {
    const int fd = ::open(nativePath(path).constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0) return false;
    // A partial write counts as a failure; it is not continued.
    const bool ok = ::write(fd, bytes.constData(), size_t(bytes.size())) == bytes.size();
    ::close(fd);
    return ok;
}

/// The record's bytes as another program would write them: the marker line first as the format
/// wants, then the keys in a shuffled order (never the sorted one), each value without quotes
/// unless it needs them.
QByteArray outsideForm(const Entry& e, quint64 seed) {
    // A generator of its own makes the order of the keys depend on the seed alone and takes no
    // draws from the caller's sequence.
    std::mt19937_64 rng(seed);
    QList<QByteArray> lines;
    for (auto it = e.meta.cbegin(); it != e.meta.cend(); ++it) {
        // The marker is skipped here because the return line writes it first; empty values are
        // dropped.
        if (it.key() == QStringLiteral("ombrinaday") || it.value().isEmpty()) continue;
        const QString& value = it.value();
        const bool bare = value == value.trimmed() && !value.startsWith(u'"') &&
                          !value.contains(u'\n') && !value.contains(u'\r');
        lines.append(it.key().toUtf8() + ": " + (bare ? value.toUtf8() : quoteJson(value)));
    }
    const QList<QByteArray> sorted = lines;
    std::shuffle(lines.begin(), lines.end(), rng);
    // The shuffle may happen to return the order it was given. Reversing then gives a different
    // one, as generated records have at least two lines here, uid and created.
    if (lines == sorted) std::reverse(lines.begin(), lines.end());
    return "---\nombrinaday: 1\n" + lines.join('\n') + "\n---\n" + e.body.toUtf8();
}

// Only Mix::outside gets the shuffled form; for other mixes the seed has no effect.
QByteArray encoded(const Entry& e, Mix mix, quint64 seed) {
    return mix == Mix::outside ? outsideForm(e, seed) : e.encoded();
}

/// The records of every kind folder with their sizes, by listing what is there.
void takeStock(Vault& vault) {
    // Counts the files on disk instead of trusting the number asked for, so a vault just made and
    // one reused from an earlier run are described the same way. The paths are appended, so the
    // vault must come in empty.
    for (Kind kind : Kind::allCases()) {
        const QDir folder(vault.root + u'/' + kind.rawValue());
        for (const QFileInfo& info : folder.entryInfoList({QStringLiteral("*.md")}, QDir::Files)) {
            vault.paths.append(kind.rawValue() + u'/' + info.fileName());
            vault.bytes += info.size();
            // Reading it once warms the page cache for the first benchmark.
            QFile file(info.filePath());
            if (file.open(QIODevice::ReadOnly)) file.readAll();
        }
    }
    vault.records = vault.paths.size();
}

/// The kind folder of the i-th record: slots of a hundred, split as the mix says.
Kind::Value kindOf(int slot, Mix mix) {
    // Upper ends of the task, day, note, project and week slots; goals take the rest.
    static constexpr int kLight[] = {70, 85, 95, 97, 99};
    // Out of a hundred: 50 tasks, 15 days, 20 notes, 5 projects, 5 weeks and 5 goals. Slot 64 is a
    // day, slot 65 a note.
    static constexpr int kRealistic[] = {50, 65, 85, 90, 95};
    static constexpr int kOutside[] = {45, 60, 85, 90, 95};
    const int* ends = mix == Mix::light ? kLight : mix == Mix::realistic ? kRealistic : kOutside;
    // In the same order as the ends above. The first end greater than the slot wins, so the ends
    // must ascend.
    static constexpr Kind::Value kinds[] = {Kind::task, Kind::day, Kind::note, Kind::project,
                                            Kind::week};
    for (int k = 0; k < 5; ++k)
        if (slot < ends[k]) return kinds[k];
    return Kind::goal;
}

void generate(const QString& root, int records, Mix mix) {
    QDir(root).removeRecursively();
    for (Kind kind : Kind::allCases())
        QDir().mkpath(root + u'/' + kind.rawValue());
    // The seed depends on the record count alone, so the same count and mix repeat the same draws
    // on every run. Adding, removing or moving a draw in the loop changes all the records after
    // it.
    std::mt19937_64 rng(quint64(records) * 7919 + 1);
    QStringList projects;
    qint64 days = 0;
    qint64 weeks = 0;
    for (int i = 0; i < records; ++i) {
        const int slot = i % 100;
        const QString uid = uuidFrom(rng);
        QString folder;
        QString stem;
        QString title;
        const Kind kind = kindOf(slot, mix);
        folder = kind.rawValue();
        switch (kind) {
        case Kind::task:
            title = titleFrom(rng, 2 + int(rng() % 4));
            break;
        case Kind::day:
            // Days run on without gaps or repeats, so the date alone is a unique file name.
            stem = dayKey(days++);
            break;
        case Kind::note:
            title = titleFrom(rng, 2 + int(rng() % 3));
            break;
        case Kind::project:
            title = titleFrom(rng, 2);
            // Tasks pick from the projects made so far. Projects come after the tasks in each
            // hundred, so no task of the first hundred belongs to one.
            projects.append(uid);
            break;
        case Kind::week:
            // Every year gets 52 weeks: week 0 is 1990-W01, week 51 is 1990-W52 and week 52 is
            // 1991-W01.
            stem = QStringLiteral("%1-W%2")
                       .arg(1990 + weeks / 52)
                       .arg(weeks % 52 + 1, 2, 10, QLatin1Char('0'));
            ++weeks;
            break;
        default:
            title = titleFrom(rng, 3);
            break;
        }
        // Days and weeks already have their stem. For the rest, the first ten characters of the
        // uid, such as 0F1E2D3C-4, keep records with equal titles apart.
        if (stem.isEmpty()) stem = title + u'-' + uid.left(10);
        // Takes a single draw as the seed, so however many draws the contents need, the names and
        // kinds of later records stay the same.
        QByteArray bytes = recordBytes(folder, rng(), uid, title, mix);
        // The rare word: about one record in ten thousand.
        if (i % 9973 == 17) bytes.append((kRareWord + QStringLiteral(" далеко.\n")).toUtf8());
        // Tasks that belong to a project name it by its uid.
        if (folder == Kind(Kind::task).rawValue() && !projects.isEmpty() && rng() % 10 == 0) {
            std::optional<Entry> task = Entry::read(folder + u'/' + stem + ".md", bytes);
            task->set(QStringLiteral("project"), projects[qsizetype(rng() % projects.size())]);
            // Encoded anew, so that the added key is written in the form of the mix too.
            bytes = encoded(*task, mix, quint64(i));
        }
        if (!writeWhole(root + u'/' + folder + u'/' + stem + QStringLiteral(".md"), bytes)) {
            // Stopping here leaves the folder without its .complete marker, so the next run makes
            // the vault again from the start.
            std::perror("writing the benchmark vault");
            std::exit(1);
        }
    }
}

} // namespace

QString benchFolder() {
    // The environment variable wins over the folder set at build time; an empty one counts as not
    // set.
    const QByteArray configured = qgetenv("OMBRINA_BENCH_DIR");
    return configured.isEmpty() ? QStringLiteral(OMBRINA_BENCH_VAULTS)
                                : QFile::decodeName(configured);
}

// The same arguments give the same bytes.
QByteArray recordBytes(const QString& kindFolder, quint64 seed, const QString& uid,
                       const QString& title, Mix mix) {
    std::mt19937_64 rng(seed);
    // The realistic mix: records kept for years grow; bodies about this many times longer.
    const auto longer = [mix](qsizetype bytes) {
        // 2.25 times in whole numbers: 400 bytes become 900.
        return mix == Mix::light ? bytes : bytes * 2 + bytes / 4;
    };
    Entry e;
    // The kind folder enters the record only here, and the switch on e.kind() depends on it. The
    // file name is a filler; callers choose the real one.
    e.path = kindFolder + QStringLiteral("/x.md");
    e.set(QStringLiteral("ombrinaday"), QStringLiteral("1"));
    e.set(QStringLiteral("uid"), uid);
    e.set(QStringLiteral("created"), dayKey(qint64(rng() % 12000)));
    if (!title.isEmpty()) e.set(QStringLiteral("title"), title);
    const bool common = rng() % 10 < 8;
    switch (e.kind()) {
    case Kind::task:
        // Each optional key draws its chance first and its value only when it is set, so moving
        // one of these lines changes the rest of the record.
        if (rng() % 10 < 7) e.set(QStringLiteral("date"), dayKey(qint64(rng() % 12000)));
        if (rng() % 10 < 3) e.set(QStringLiteral("done"), QStringLiteral("yes"));
        if (rng() % 20 == 0) e.set(QStringLiteral("main"), QStringLiteral("yes"));
        if (rng() % 20 == 0) e.set(QStringLiteral("person"), QStringLiteral("Ольга"));
        if (rng() % 10 == 0) e.set(QStringLiteral("moves"), QString::number(1 + rng() % 3));
        if (rng() % 5 == 0) e.set(QStringLiteral("minutes"), QString::number(15 + rng() % 90));
        e.body = prose(rng, longer(60 + qsizetype(rng() % 60)), common);
        break;
    case Kind::day:
        e.set(QStringLiteral("closed"), QStringLiteral("yes"));
        e.set(QStringLiteral("eveningOutcome"), QStringLiteral("asPlanned"));
        e.set(QStringLiteral("mainCount"), QStringLiteral("3"));
        // From 0 to 3, so never above mainCount.
        e.set(QStringLiteral("mainDone"), QString::number(rng() % 4));
        e.set(QStringLiteral("stop"), QString::number(1020 + rng() % 120));
        e.set(QStringLiteral("review"), clean(prose(rng, 120, false)));
        e.set(QStringLiteral("toSelf"), clean(prose(rng, 80, false)));
        e.body = prose(rng, longer(550 + qsizetype(rng() % 150)), common);
        break;
    case Kind::note:
        // Notes have a size range for each mix instead of longer(): 2600 to 3099 bytes, 3600 to
        // 4399, or 3900 to 4499, with the heading on top.
        e.body = QStringLiteral("# ") + title + QStringLiteral("\n\n") +
                 prose(rng,
                       mix == Mix::light       ? 2600 + qsizetype(rng() % 500)
                       : mix == Mix::realistic ? 3600 + qsizetype(rng() % 800)
                                               : 3900 + qsizetype(rng() % 600),
                       common);
        break;
    case Kind::week:
        e.set(QStringLiteral("bright"), clean(prose(rng, 80, false)));
        e.set(QStringLiteral("outcome"), clean(prose(rng, 80, false)));
        e.set(QStringLiteral("review"), clean(prose(rng, 120, false)));
        e.body = prose(rng, longer(400), common);
        break;
    default:
        e.body = prose(rng, longer(300 + qsizetype(rng() % 300)), common);
        break;
    }
    return encoded(e, mix, seed);
}

const Vault& vault(int records, Mix mix) {
    // Each vault is made or listed once per process. The shared pointers keep its address fixed
    // when the hash grows, so the references returned stay good.
    static QHash<QString, std::shared_ptr<Vault>> made;
    // Indexed by the value of the mix, so the order must follow the enum. Realistic with 500
    // records gives "/vault-realistic-500".
    static const QString names[] = {QStringLiteral("/vault-"), QStringLiteral("/vault-realistic-"),
                                    QStringLiteral("/vault-outside-"),
                                    QStringLiteral("/vault-outside-as-written-")};
    const QString name = names[int(mix)] + QString::number(records);
    if (auto known = made.value(name)) return *known;
    auto vault = std::make_shared<Vault>();
    vault->root = benchFolder() + name;
    const QString marker = vault->root + QStringLiteral("/.complete");
    // Only the marker's existence is checked, so a vault made earlier is used as it is, even after
    // the generator changes; delete its folder to have it made anew.
    if (!QFile::exists(marker)) {
        std::fprintf(stderr, "making a vault of %d records in %s\n", records,
                     qPrintable(vault->root));
        generate(vault->root, records, mix);
        // Written last, so that a vault broken off halfway is not taken for a finished one.
        writeWhole(marker, QByteArray::number(records));
    }
    takeStock(*vault);
    made.insert(name, vault);
    return *vault;
}

// Each call empties the folder, so two users in one program need different names, and a benchmark
// function run again starts from nothing.
QString scratchFolder(const QString& name) {
    const QString folder = benchFolder() + QStringLiteral("/scratch-") + name;
    QDir(folder).removeRecursively();
    QDir().mkpath(folder);
    return folder;
}

} // namespace bench
