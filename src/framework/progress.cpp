/*
 * Ties the platform's begin and end of progress to an object's lifetime.
 */
#include "framework/progress.h"

#include "framework/platform.h"

namespace fw {

Progress::Progress(const std::string& label, long long total) : m_shown(HasPlatform()) {
    if (m_shown) GetPlatform().BeginProgress(label, total);
}

Progress::~Progress() {
    // m_shown records that BeginProgress was sent, so a platform set later gets no unmatched
    // EndProgress.
    if (m_shown && HasPlatform()) GetPlatform().EndProgress();
}

void Progress::Set(long long done) {
    m_done = done;
    if (m_shown && HasPlatform()) GetPlatform().SetProgress(done);
}

}  // namespace fw
