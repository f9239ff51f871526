// Progress: reports the progress of long work (a label and a count out of a total)
// to the platform for as long as it lives, so that a front end can show a bar.
// Does nothing when no platform is set.
#pragma once

#include <string>

namespace fw {

class Progress {
public:
    // total 0: the number of steps is not known beforehand.
    Progress(const std::string& label, long long total);
    ~Progress();
    Progress(const Progress&) = delete;
    Progress& operator=(const Progress&) = delete;

    void Step(long long count = 1) { Set(m_done + count); }
    void Set(long long done);
    long long GetDone() const { return m_done; }

private:
    bool m_shown;
    long long m_done = 0;
};

}  // namespace fw
