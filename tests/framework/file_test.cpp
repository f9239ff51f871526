#include "framework/file.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <cerrno>
#include <csignal>
#include <string>

#include "framework/standard_messages.h"
#include "support/file_size_limit.h"
#include "support/temp_folder.h"

namespace {

using fw::FileException;

TEST(FileErrors, EachErrnoHasItsCause) {
    struct Case {
        int err;
        FileException::Cause cause;
    } cases[] = {
        {ENOENT, FileException::Cause::FileNotFound},  {EACCES, FileException::Cause::AccessDenied},
        {EPERM, FileException::Cause::AccessDenied},   {EROFS, FileException::Cause::AccessDenied},
        {EISDIR, FileException::Cause::AccessDenied},  {ENOSPC, FileException::Cause::DiskFull},
        {EDQUOT, FileException::Cause::DiskFull},      {EFBIG, FileException::Cause::DiskFull},
        {ENOTDIR, FileException::Cause::BadPath},      {ENAMETOOLONG, FileException::Cause::BadPath},
        {EIO, FileException::Cause::Generic},
    };
    for (const Case& c : cases) EXPECT_EQ(fw::CauseOfErrno(c.err), c.cause) << c.err;
}

using fw::test::FileSizeLimit;

TEST(FileErrors, AWriteOverTheFileSizeLimitIsADiskFull) {
    fw::test::TempFolder dir;
    const std::string path = dir.File("big.da3");
    fw::File f(path, fw::File::modeWrite | fw::File::modeCreate);
    const std::string bytes(64, 'x');
    try {
        FileSizeLimit limit(16);
        f.Write(bytes.data(), bytes.size());
        FAIL() << "the write should have failed";
    } catch (const FileException& e) {
        EXPECT_EQ(e.GetCause(), FileException::Cause::DiskFull);
        EXPECT_EQ(e.GetPath(), path);
        EXPECT_EQ(fw::FileErrorText(e, true), fw::kDiskFull);
    }
}

}  // namespace
