// Entry point of the view test programs: a QApplication on the offscreen platform.
#include "shell/SectionPages.h"
#include "support/TestSupport.h"

#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    testing_support::fixEnvironment();
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("OmbrinaTest"));
    QCoreApplication::setApplicationName(QStringLiteral("OmbrinaDayTest"));
    testing_support::isolateSettings();
    installSectionPages();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
