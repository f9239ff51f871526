#include "framework/file.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <cerrno>
#include <csignal>
#include <string>

#include "framework/standard_messages.h"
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

// Lowers the file-size limit for the test's life, with the signal that a write over it
// would raise ignored, so that the write fails with EFBIG instead.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &m_old);
        m_oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit lowered = m_old;
        lowered.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &lowered);
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &m_old);
        std::signal(SIGXFSZ, m_oldHandler);
    }

private:
    rlimit m_old{};
    void (*m_oldHandler)(int) = SIG_DFL;
};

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
