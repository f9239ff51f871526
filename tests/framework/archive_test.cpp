/*
 * Checks that numbers written through an archive come back unchanged, that their bytes lie on disk
 * lowest first, and that reading past the end throws. Each archive test writes a file in an inner
 * block, so that writer and file are gone before the same path is opened for reading. The last
 * test needs no file, since it opens paths that do not exist and looks at how the failure is
 * reported.
 */
#include "framework/archive.h"

#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>

namespace {

// The process id in the name keeps test programs running at the same time out of each other's
// files.
std::string TempPath(const std::string& name) {
    return (std::filesystem::temp_directory_path() /
            ("chimelog_archive_" + std::to_string(::getpid()) + "_" + name))
        .string();
}

TEST(Archive, RoundTripsLittleEndianNumbersAcrossBufferBoundaries) {
    std::string path = TempPath("roundtrip");
    {
        fw::File f(path, fw::File::modeWrite | fw::File::modeCreate);
        // A record is 7 bytes and the buffer 16, so record 2 starts at byte 14 and its word covers
        // bytes 15 and 16, across the buffer's edge.
        fw::Archive ar(f, fw::Archive::store, 16);
        for (std::uint32_t i = 0; i < 1000; ++i) {
            ar.WriteByte(static_cast<std::uint8_t>(i));
            ar.WriteWord(static_cast<std::uint16_t>(i * 7));
            ar.WriteDword(i * 100003u);
        }
        // The position counts bytes still in the buffer too, since Close has not run yet.
        EXPECT_EQ(ar.GetPosition(), 7000);
        ar.Close();
    }
    fw::File f(path, fw::File::modeRead);
    EXPECT_EQ(f.GetLength(), 7000);
    fw::Archive ar(f, fw::Archive::load, 16);
    for (std::uint32_t i = 0; i < 1000; ++i) {
        ASSERT_EQ(ar.ReadByte(), static_cast<std::uint8_t>(i));
        ASSERT_EQ(ar.ReadWord(), static_cast<std::uint16_t>(i * 7));
        ASSERT_EQ(ar.ReadDword(), i * 100003u);
    }
    EXPECT_TRUE(ar.AtEnd());
    EXPECT_THROW(ar.ReadByte(), fw::EndOfFileException);
    std::filesystem::remove(path);
}

TEST(Archive, BytesAreLittleEndianAndAShortReadIsEndOfFile) {
    std::string path = TempPath("bytes");
    {
        fw::File f(path, fw::File::modeWrite | fw::File::modeCreate);
        // Without a Close here, the bytes must reach the file when the archive is destroyed, which
        // happens before f because it was declared later.
        fw::Archive ar(f, fw::Archive::store);
        ar.WriteDword(0x01020304);
        ar.WriteWord(0xA0B0);
    }
    fw::File f(path, fw::File::modeRead);
    fw::Archive ar(f, fw::Archive::load);
    std::uint8_t b[6];
    ar.Read(b, 6);
    EXPECT_EQ(std::vector<std::uint8_t>(b, b + 6), (std::vector<std::uint8_t>{4, 3, 2, 1, 0xB0, 0xA0}));
    ar.Seek(4);
    EXPECT_EQ(ar.ReadWord(), 0xA0B0);
    // Byte 5 is the last of six, so a word finds one byte where it needs two.
    ar.Seek(5);
    EXPECT_THROW(ar.ReadWord(), fw::EndOfFileException);
    std::filesystem::remove(path);
}

TEST(File, OpenReportsTheCauseAndTheFullPath) {
    fw::FileException::Cause cause{};
    fw::File f;
    EXPECT_FALSE(f.Open(TempPath("missing/none.dat"), fw::File::modeRead, &cause));
    EXPECT_EQ(cause, fw::FileException::Cause::FileNotFound);
    try {
        fw::File g(TempPath("missing.dat"), fw::File::modeRead);
        FAIL() << "expected a FileException";
    } catch (const fw::FileException& e) {
        EXPECT_EQ(e.GetPath(), TempPath("missing.dat"));
        EXPECT_EQ(e.GetCause(), fw::FileException::Cause::FileNotFound);
    }
}

}  // namespace
