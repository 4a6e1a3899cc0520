// The answers to --help and --version, the usage error, and the missing-display message.
#include "shell/CommandLine.h"

#include "Version.h"

#include <QCommandLineParser>
#include <QFileInfo>

namespace {

// The options Qt's application objects take for themselves (with a value, then without); they
// are accepted here so that only what neither side knows is refused.
const char* const kQtValueOptions[] = {
    "platform",        "platformpluginpath", "platformtheme", "plugin",
    "qwindowgeometry", "qwindowicon",        "qwindowtitle",  "session",
    "display",         "geometry",           "name",          "title",
    "style",           "stylesheet",         "qmljsdebugger"};
const char* const kQtFlagOptions[] = {"reverse", "widgetcount", "nograb",
                                      "dograb",  "sync",        "visual"};

QString programName(const QStringList& arguments) {
    return arguments.isEmpty() ? QStringLiteral("OmbrinaDay")
                               : QFileInfo(arguments.first()).fileName();
}

} // namespace

CommandLine CommandLine::read(int argc, char** argv) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    return read(arguments, [](const char* name) { return qgetenv(name); });
}

CommandLine CommandLine::read(const QStringList& arguments,
                              const std::function<QByteArray(const char*)>& env) {
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Ombrina Day: a personal journal and day planner."));
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption version = parser.addVersionOption();
    // Qt's own options (-platform, -style…) are taken by the application object afterwards;
    // they are written with one dash, so one-dash words are long options, not letter groups.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.setOptionsAfterPositionalArgumentsMode(QCommandLineParser::ParseAsOptions);
    for (const char* name : kQtValueOptions) {
        QCommandLineOption option(QString::fromLatin1(name), QString(), QStringLiteral("value"));
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }
    for (const char* name : kQtFlagOptions) {
        QCommandLineOption option(QString::fromLatin1(name));
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }
    const bool parsed = parser.parse(arguments);

    CommandLine result;
    const QString name = programName(arguments);
    // The program opens no files and takes no other options: anything else is a usage error,
    // said before a window would open on it.
    if (!parsed || !parser.positionalArguments().isEmpty()) {
        result.answer = true;
        result.error = true;
        result.status = 2;
        const QString what = parsed ? QStringLiteral("Unexpected argument '%1'.")
                                          .arg(parser.positionalArguments().constFirst())
                                    : parser.errorText();
        result.text =
            QStringLiteral("%1: %2\nTry '%1 --help' for more information.\n").arg(name, what);
        return result;
    }
    // "--help-all" is offered by the parser too; Qt's own options are not listed before the
    // application object exists, so it answers as "--help" does rather than starting a window.
    if (parser.isSet(help) || parser.isSet(QStringLiteral("help-all"))) {
        result.answer = true;
        // The parser names the program from the application object, which does not exist yet
        // ("<executable_name>"); the usage line names it from the arguments instead.
        const QString text = parser.helpText();
        result.text =
            QStringLiteral("Usage: %1 [options]").arg(name) + text.mid(text.indexOf(u'\n'));
        return result;
    }
    if (parser.isSet(version)) {
        result.answer = true;
        result.text = QStringLiteral("Ombrina Day %1 (build %2)\n")
                          .arg(QStringLiteral(OMBRINA_VERSION), QStringLiteral(OMBRINA_BUILD));
        return result;
    }
    // Without a platform named, Qt would abort on the missing X or Wayland display with a
    // message about a plugin; say what is missing instead.
    const bool platformNamed =
        !env("QT_QPA_PLATFORM").isEmpty() || parser.isSet(QStringLiteral("platform"));
    if (!platformNamed && env("DISPLAY").isEmpty() && env("WAYLAND_DISPLAY").isEmpty()) {
        result.answer = true;
        result.error = true;
        result.status = 1;
        result.text = QStringLiteral(
            "Ombrina Day needs a graphical display: neither DISPLAY nor WAYLAND_DISPLAY is "
            "set. Start it from a desktop session.\n");
    }
    return result;
}
