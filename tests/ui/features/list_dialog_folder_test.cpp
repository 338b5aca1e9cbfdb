// Where "Åbn liste…" starts: the installed figures while the user has opened no list of their own.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "ui/features/list_opening.h"

namespace {

class ListDialogFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(root_.isValid());
        ASSERT_TRUE(QDir(root_.path()).mkpath(QStringLiteral("share/pelk/figures")));
        ASSERT_TRUE(QDir(root_.path()).mkpath(QStringLiteral("home/lists")));
        for (const QString& file : {installed_, own_}) {
            QFile list(file);
            ASSERT_TRUE(list.open(QIODevice::WriteOnly));
        }
    }

    QTemporaryDir root_;
    const QString installed_ = root_.filePath(QStringLiteral("share/pelk/facit.txt"));
    const QString figures_ = root_.filePath(QStringLiteral("share/pelk/figures"));
    const QString own_ = root_.filePath(QStringLiteral("home/lists/mine.txt"));
};

TEST_F(ListDialogFolderTest, TheInstalledListShownOffersTheFigures) {
    EXPECT_EQ(ListDialogFolder(installed_, installed_, figures_), figures_);
    // The same file reached by another name is still the installed list.
    const QString link = root_.filePath(QStringLiteral("home/facit.txt"));
    ASSERT_TRUE(QFile::link(installed_, link));
    EXPECT_EQ(ListDialogFolder(link, installed_, figures_), figures_);
}

TEST_F(ListDialogFolderTest, AListOfTheUsersOwnOffersItsFolder) {
    EXPECT_EQ(ListDialogFolder(own_, installed_, figures_), root_.filePath(QStringLiteral("home/lists")));
    // Nothing installed: every list is the user's own.
    EXPECT_EQ(ListDialogFolder(own_, QString(), QString()), root_.filePath(QStringLiteral("home/lists")));
}

TEST_F(ListDialogFolderTest, WithoutInstalledFiguresTheShownListsFolderIsOffered) {
    EXPECT_EQ(ListDialogFolder(installed_, installed_, QString()), root_.filePath(QStringLiteral("share/pelk")));
}

}  // namespace
