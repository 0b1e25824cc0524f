// Pictures attached to a prescription: names, the same second, listing, the counter and deleting.
#include "prescription/printing/Pictures.h"

#include "ArchiveFixture.h"
#include "support/ShareOutOfReach.h"

#include <QFile>

namespace yz::testing {
namespace {

// Each test starts from the shared picture folder and a small source file; Attach copies that file
// in with the given time of day, fails the test on any error, and returns the new file name.
class PicturesTest : public ArchiveTest {
protected:
    void SetUp() override {
        ArchiveTest::SetUp();
        folder_ = Shared().PictureFolder;
        source_ = Path(S("photo.bmp"));
        QFile f(source_);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("BM-not-really-a-jpeg");
    }
    QString Attach(const QString& number, const QTime& t) {
        const AttachResult r = AttachPicture(folder_, number, source_, t);
        EXPECT_TRUE(r.ok) << r.error.toStdString();
        return r.fileName;
    }
    QString folder_, source_;
    // Each picture name is this number, then the time as hhmmss, then an optional _n, then .jpg.
    const QString number_ = S("20190806093000ws");
};

TEST(PictureNamesTest, SuffixAndStemKeepLettersDigitsAndDash) {
    EXPECT_EQ(SafeWorkstationSuffix(S("pc-01")), S("pc-01"));
    // The Chinese characters, the slash, the space, '*', '?' and '.' are all dropped, which leaves
    // "1x".
    EXPECT_EQ(SafeWorkstationSuffix(S("诊室/1 *?.x")), S("1x"));
    EXPECT_EQ(PictureStem(S("20190806093000a/b")), S("20190806093000ab"));
}

TEST(PictureNamesTest, CounterArithmetic) {
    struct Case {
        int position, count, delta, expected;
    };
    // The cases show how a step moves. It stops at 1 and at count ({1,3,-1} gives 1, {3,3,1} gives
    // 3). Position 0 goes to 1 either way. An out-of-range 7 is pulled back to 3. A count of 0
    // keeps the position: {2,0,1} gives 2.
    const QList<Case> cases = {{1, 3, -1, 1}, {2, 3, -1, 1}, {3, 3, 1, 3},  {1, 3, 1, 2},
                               {0, 3, 1, 1},  {0, 3, -1, 1}, {7, 3, -1, 3}, {2, 0, 1, 2}};
    for (const Case& c : cases)
        EXPECT_EQ(SteppedPosition(c.position, c.count, c.delta), c.expected)
            << c.position << "/" << c.count << " " << c.delta;
}

TEST_F(PicturesTest, AttachingNamesListsAndShowsInOrder) {
    // A missing folder gives position 0, count 0 and an empty path.
    EXPECT_EQ(ShowFirstPicture(folder_, number_), (PictureView{0, 0, S("")})) << "no folder yet";

    EXPECT_EQ(Attach(number_, QTime(9, 5, 7)), number_ + S("090507.jpg"));
    EXPECT_EQ(ShowLastPicture(folder_, number_).count, 1);
    // Two more in the same second, and one a second later: none replaces another.
    EXPECT_EQ(Attach(number_, QTime(9, 5, 7)), number_ + S("090507_2.jpg"));
    // The first picture in a second has no suffix, the second gets _2 and the third gets _3.
    EXPECT_EQ(Attach(number_, QTime(9, 5, 7)), number_ + S("090507_3.jpg"));
    EXPECT_EQ(Attach(number_, QTime(14, 0, 0)), number_ + S("140000.jpg"));
    QFile copied(QDir(folder_).filePath(number_ + S("090507_2.jpg")));
    ASSERT_TRUE(copied.open(QIODevice::ReadOnly));
    EXPECT_EQ(copied.readAll(), QByteArray("BM-not-really-a-jpeg")) << "bytes copied unchanged";

    // Pictures of another prescription whose number starts with this one are not listed.
    Attach(number_ + S("2"), QTime(9, 5, 8));
    // The name from the line above starts with number_ and is followed by "2090508.jpg". This one
    // is only a prefix of number_. Both are kept out of the list below.
    Attach(S("20190806093000w"), QTime(9, 5, 8));
    // This name starts with the number but is not a picture name, so it is not listed.
    QFile(source_).copy(QDir(folder_).filePath(number_ + S("notes.txt")));

    const QStringList expected = {number_ + S("090507.jpg"), number_ + S("090507_2.jpg"),
                                  number_ + S("090507_3.jpg"), number_ + S("140000.jpg")};
    EXPECT_EQ(ListPictures(folder_, number_), expected);
    // Positions in a PictureView count from 1, and the path is the full path inside the folder.
    EXPECT_EQ(ShowFirstPicture(folder_, number_), (PictureView{1, 4, QDir(folder_).filePath(expected[0])}));
    EXPECT_EQ(ShowLastPicture(folder_, number_), (PictureView{4, 4, QDir(folder_).filePath(expected[3])}));
    EXPECT_EQ(StepPicture(folder_, number_, 1, -1).position, 1);
    // Stepping past either end stays at that end and does not wrap around.
    EXPECT_EQ(StepPicture(folder_, number_, 4, 1).position, 4);
    EXPECT_EQ(StepPicture(folder_, number_, 2, 1), (PictureView{3, 4, QDir(folder_).filePath(expected[2])}));
    // A position past the count gives an empty path.
    EXPECT_EQ(PicturePath(folder_, number_, 5), S(""));
}

TEST_F(PicturesTest, DeletingShowsTheFirstRemaining) {
    Attach(number_, QTime(9, 0, 0));
    Attach(number_, QTime(9, 0, 1));
    Attach(number_, QTime(9, 0, 2));
    // Position 9 of 3 deletes nothing and shows the first picture.
    EXPECT_EQ(DeletePicture(folder_, number_, 9), (ShowFirstPicture(folder_, number_))) << "nothing deleted";
    // Deleting picture 1 (090000) leaves 090001 first of two.
    const PictureView after = DeletePicture(folder_, number_, 1);
    EXPECT_EQ(after.position, 1);
    EXPECT_EQ(after.count, 2);
    EXPECT_TRUE(after.path.endsWith(S("090001.jpg")));
    DeletePicture(folder_, number_, 2);
    // Deleting the last picture gives the empty view.
    EXPECT_EQ(DeletePicture(folder_, number_, 1), (PictureView{0, 0, S("")}));
    // With no pictures the arrows keep the position and show nothing new.
    EXPECT_EQ(StepPicture(folder_, number_, 1, 1), (PictureView{1, 0, S("")}));
}

TEST_F(PicturesTest, AFailedCopySaysSo) {
    const AttachResult missing = AttachPicture(folder_, number_, Path(S("gone.jpg")), QTime(9, 0, 0));
    EXPECT_FALSE(missing.ok);
    EXPECT_TRUE(missing.error.startsWith(S("图片复制失败"))) << missing.error.toStdString();

    const AttachResult noFolder = AttachPicture(Path(S("no/such/picture")), number_, source_, QTime(9, 0, 0));
    EXPECT_FALSE(noFolder.ok);
    EXPECT_FALSE(noFolder.error.isEmpty());
    EXPECT_TRUE(ListPictures(folder_, number_).isEmpty());
}

// A client workstation whose host share is gone: the picture folder on the share cannot be made, and
// the message names the share, not the folder alone.
TEST_F(PicturesTest, AShareOutOfReachIsNamed) {
    ShareGone gone;
    // HostShare ends in a slash, so adding "picture" gives the folder that the message names after
    // the share.
    const AttachResult r =
        AttachPicture(Shared().HostShare + S("picture"), number_, source_, QTime(9, 0, 0));
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.error, S("无法连接主机的共享文件夹 /nonexistent-yz-share/host/vurudiz/，图片文件夹无法建立："
                         "/nonexistent-yz-share/host/vurudiz/picture"));
}

} // namespace
} // namespace yz::testing
