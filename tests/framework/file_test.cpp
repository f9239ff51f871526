/*
 * Follows a file error from a failed system call to the words a user reads: an errno becomes a
 * cause, the cause and path travel in a FileException, and the framework turns that into text or
 * message boxes. The table tests compare results row by row, while one test provokes a real failed
 * write under a lowered file size limit. The last test records messages through a platform that is
 * shared by the whole process, so it has to be installed before the calls and taken out after
 * them.
 */
#include "framework/file.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <cerrno>
#include <csignal>
#include <string>

#include "framework/standard_messages.h"
#include "support/file_size_limit.h"
#include "support/recording_platform.h"
#include "support/temp_folder.h"

namespace {

using fw::FileException;

TEST(FileErrors, EachErrnoHasItsCause) {
    struct Case {
        int err;
        FileException::Cause cause;
    } cases[] = {
        {ENOENT, FileException::Cause::FileNotFound}, {EACCES, FileException::Cause::AccessDenied},
        {EPERM, FileException::Cause::AccessDenied},  {EROFS, FileException::Cause::AccessDenied},
        {EISDIR, FileException::Cause::AccessDenied}, {ENOSPC, FileException::Cause::DiskFull},
        {EDQUOT, FileException::Cause::DiskFull},     {EFBIG, FileException::Cause::DiskFull},
        {ENOTDIR, FileException::Cause::BadPath},     {ENAMETOOLONG, FileException::Cause::BadPath},
        {EIO, FileException::Cause::Generic},
    };
    // Several rows share one cause, so the errno is printed to tell which row failed.
    for (const Case& c : cases) EXPECT_EQ(fw::CauseOfErrno(c.err), c.cause) << c.err;
}

using fw::test::FileSizeLimit;

TEST(FileErrors, AWriteOverTheFileSizeLimitIsADiskFull) {
    fw::test::TempFolder dir;
    const std::string path = dir.File("big.da3");
    fw::File f(path, fw::File::modeWrite | fw::File::modeCreate);
    const std::string bytes(64, 'x');
    try {
        // The file is already open when the limit starts, and the limit is destroyed on leaving
        // the try block, before the handler runs. 64 bytes cannot fit under 16, and the exception
        // must come out of Write itself: an error held back until closing would reach FAIL first.
        FileSizeLimit limit(16);
        f.Write(bytes.data(), bytes.size());
        FAIL() << "the write should have failed";
    } catch (const FileException& e) {
        EXPECT_EQ(e.GetCause(), FileException::Cause::DiskFull);
        EXPECT_EQ(e.GetPath(), path);
        EXPECT_EQ(fw::FileErrorText(e, true), fw::kDiskFull);
    }
}

// What was being done words the error, whatever the caller was doing when it caught it;
// an error of unknown action keeps the framework's words for reading or writing.
TEST(FileErrorText, IsWordedByTheActionThenTheCause) {
    using Cause = FileException::Cause;
    const std::string p = "/data/names.da3";
    const struct {
        FileException error;
        // Set against the action in some rows: NotRead with true still says "Unable to read from".
        // The Generic error without an action is worded by it, and true gives "while writing".
        bool saving;
        std::string text;
    } cases[] = {
        {FileException::NotRead(Cause::FileNotFound, p), true, p + " Not Found"},
        {FileException::NotRead(Cause::IsAFolder, p), false, p + " is a folder, not a file"},
        {FileException::NotRead(Cause::AccessDenied, p), true,
         "Unable to read from " + p + ", it is protected or opened by someone else."},
        {FileException::NotCreated(Cause::AccessDenied, p), false, p + " Cannot be Created"},
        {FileException::NotCreated(Cause::DiskFull, p), true, p + " Cannot be Created"},
        {FileException::Refused(Cause::Damaged, p, "the refusal's own words"), true,
         "the refusal's own words"},
        {FileException(Cause::FileNotFound, p), false,
         p + "\nCannot find this file.\nPlease verify that the correct path and file name are given."},
        {FileException(Cause::Generic, p), true, "An unexpected error occurred while writing " + p + "."},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(fw::FileErrorText(c.error, c.saving), c.text);
        EXPECT_EQ(c.error.GetPath(), p);
    }
    // A named action makes even a Generic cause one for the user, while a bare EndOfFile is not.
    EXPECT_TRUE(FileException::NotRead(Cause::Generic, p).IsForUser());
    EXPECT_TRUE(FileException::Refused(Cause::Generic, p, "w").IsForUser());
    EXPECT_FALSE(FileException(Cause::EndOfFile, p).IsForUser());
}

// The one place that shows a file error shows it, then each further error, once.
TEST(ShowFileError, ShowsTheErrorThenEachFurtherOneOnce) {
    fw::test::RecordingPlatform platform;
    fw::SetPlatform(&platform);
    FileException first = FileException(FileException::Cause::DiskFull, "/d/a.da3");
    first.AddFurther(FileException::NotCreated(FileException::Cause::Generic, "/d/b.da3"));
    fw::ShowFileError(first, true);
    EXPECT_EQ(platform.Messages,
              (std::vector<std::string>{std::string(fw::kDiskFull), "/d/b.da3 Cannot be Created"}));
    // The same exception is shown twice, so the first showing must leave its further errors in
    // place.
    platform.Messages.clear();
    // Where errors that nobody tells are caught too, only the further ones of such an error are shown.
    fw::ShowFileErrorIfForUser(first, true);
    EXPECT_EQ(platform.Messages, (std::vector<std::string>{"/d/b.da3 Cannot be Created"}));
    // The platform is a local object, so the global pointer has to be cleared before it goes out
    // of scope.
    fw::SetPlatform(nullptr);
}

}  // namespace
