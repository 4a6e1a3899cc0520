// Entry point of the core test programs: a QCoreApplication and isolated settings.
#include "support/TestSupport.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    testing_support::fixEnvironment();
    QCoreApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("OmbrinaTest"));
    QCoreApplication::setApplicationName(QStringLiteral("OmbrinaDayTest"));
    testing_support::isolateSettings();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
