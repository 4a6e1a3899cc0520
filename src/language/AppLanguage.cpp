// The interface language and the English translation table.
#include "language/AppLanguage.h"

#include "language/PlatformWording.h"

#include "language/L.h"

#include <QCoreApplication>
#include <QFile>
#include <QSettings>
#include <QThread>

// The table is compiled into the core library; a static library must register it by hand.
static void initLanguageResources() {
    // The macro cannot be used inside a namespace, which is why this function stands outside the
    // anonymous one below.
    Q_INIT_RESOURCE(core);
}

namespace {

const QString kKey = QStringLiteral("interfaceLanguage");

// False as well when no application object exists yet, which sends english() to the stored
// setting.
bool onMainThread() {
    const auto* app = QCoreApplication::instance();
    return app && QThread::currentThread() == app->thread();
}

QString storedCode() {
    // Anything but exactly "en", including a missing setting, counts as Russian. A QSettings
    // object made per call lets other threads read the setting without sharing one.
    return QSettings().value(kKey).toString() == QLatin1String("en") ? QStringLiteral("en")
                                                                     : QStringLiteral("ru");
}

// Reads one quoted string of a strings file starting at `i` (on the opening quote).
std::optional<QString> quoted(const QString& s, qsizetype& i) {
    if (i >= s.size() || s.at(i) != u'"') return std::nullopt;
    QString out;
    for (++i; i < s.size(); ++i) {
        const QChar c = s.at(i);
        if (c == u'"') {
            // Leaves `i` just behind the closing quote, where the caller goes on reading.
            ++i;
            return out;
        }
        if (c != u'\\') {
            out.append(c);
            continue;
        }
        // A backslash as the last character has nothing to escape, so the string is malformed.
        if (++i >= s.size()) return std::nullopt;
        switch (s.at(i).unicode()) {
        case u'n':
            out.append(u'\n');
            break;
        case u't':
            out.append(u'\t');
            break;
        case u'r':
            out.append(u'\r');
            break;
        case u'"':
            out.append(u'"');
            break;
        case u'\\':
            out.append(u'\\');
            break;
        default:
            // An unknown escape loses its backslash and keeps the character: \x becomes x.
            out.append(s.at(i));
        }
    }
    return std::nullopt;
}

// Skips blanks and comments; false on an unterminated block comment.
bool skipSpace(const QString& s, qsizetype& i) {
    while (i < s.size()) {
        if (s.at(i).isSpace()) {
            ++i;
        } else if (s.mid(i, 2) == QLatin1String("//")) {
            // Stops on the newline itself, which the blank branch consumes on the next round.
            while (i < s.size() && s.at(i) != u'\n')
                ++i;
        } else if (s.mid(i, 2) == QLatin1String("/*")) {
            const qsizetype end = s.indexOf(QLatin1String("*/"), i + 2);
            if (end < 0) return false;
            i = end + 2;
        } else {
            break;
        }
    }
    return true;
}

} // namespace

AppLanguage::AppLanguage() : m_code(storedCode()) {}

AppLanguage& AppLanguage::shared() {
    // Created once and never deleted. Whichever thread asks first, the object is moved to the
    // application's thread, so queued signals and slots run there.
    static AppLanguage* instance = [] {
        auto* language = new AppLanguage;
        if (auto* app = QCoreApplication::instance()) language->moveToThread(app->thread());
        return language;
    }();
    return *instance;
}

void AppLanguage::setCode(const QString& code) {
    if (code == m_code) return;
    // Set before the signal: slots such as Quick::retranslate look texts up through english(),
    // which reads this field on the main thread.
    m_code = code;
    emit codeChanged(m_code);
    QSettings prefs;
    prefs.setValue(kKey, code);
    prefs.setValue(QStringLiteral("AppleLanguages"), QStringList{code});
}

bool AppLanguage::english() {
    // m_code belongs to the main thread and has no lock, so other threads go to the settings
    // instead.
    if (onMainThread()) return shared().code() == QLatin1String("en");
    return storedCode() == QLatin1String("en");
}

QString AppLanguage::locale() {
    return english() ? QStringLiteral("en_US") : QStringLiteral("ru_RU");
}

std::optional<QHash<QString, QString>> AppLanguage::parseStrings(const QByteArray& data) {
    const QString s = QString::fromUtf8(data);
    QHash<QString, QString> table;
    qsizetype i = 0;
    while (true) {
        if (!skipSpace(s, i)) return std::nullopt;
        // The end of the text is valid just here, between entries; empty or comment-only data
        // therefore gives an empty table, not a failure.
        if (i >= s.size()) return table;
        const auto key = quoted(s, i);
        // The order of the tests matters: each skipSpace moves `i` on, and the size check guards
        // the at() behind it.
        if (!key || !skipSpace(s, i) || i >= s.size() || s.at(i) != u'=') return std::nullopt;
        ++i;
        if (!skipSpace(s, i)) return std::nullopt;
        const auto value = quoted(s, i);
        if (!value || !skipSpace(s, i) || i >= s.size() || s.at(i) != u';') return std::nullopt;
        ++i;
        // A key that occurs twice keeps its last value.
        table.insert(*key, *value);
    }
}

const QHash<QString, QString>& AppLanguage::translations() {
    static const QHash<QString, QString> table = [] {
        // Must come before the open, or the resource path may not be found.
        initLanguageResources();
        QFile file(QStringLiteral(":/en.lproj/Localizable.strings"));
        if (!file.open(QIODevice::ReadOnly)) return QHash<QString, QString>();
        // A missing or malformed file leaves an empty table, so lookups fall back to the Russian
        // key.
        return parseStrings(file.readAll()).value_or(QHash<QString, QString>());
    }();
    return table;
}

QString lookupText(const QString& key, std::initializer_list<QString> args) {
    QString text = key;
    if (const PlatformWording* wording = platformWording(key)) {
        text = AppLanguage::english() ? wording->english : wording->russian;
    } else if (AppLanguage::english()) {
        const auto& table = AppLanguage::translations();
        auto it = table.constFind(key);
        // A key without a translation stays as the Russian text.
        if (it != table.constEnd()) text = *it;
    }
    // Without arguments nothing is unescaped: "%%" stays two characters.
    if (args.size() == 0) return text;
    // Fill "%@" in order; with arguments the text is a format, so "%%" is a percent sign.
    QString out;
    out.reserve(text.size());
    auto arg = args.begin();
    // For example, "%@ / %@ (50%%)" with 3 and 5 becomes "3 / 5 (50%)". Inserted arguments are not
    // scanned again, so a "%@" inside one survives.
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i) == u'%' && i + 1 < text.size()) {
            if (text.at(i + 1) == u'@') {
                // A placeholder beyond the last argument vanishes; surplus arguments are ignored.
                if (arg != args.end()) out.append(*arg++);
                ++i;
                continue;
            }
            if (text.at(i + 1) == u'%') {
                out.append(u'%');
                ++i;
                continue;
            }
        }
        // Also copies a lone percent sign, whether at the end or before another character.
        out.append(text.at(i));
    }
    return out;
}
