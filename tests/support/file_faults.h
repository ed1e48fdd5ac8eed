#pragma once

#include <QFile>
#include <QString>

#include <csignal>
#include <sys/resource.h>
#include <unistd.h>

/*
 * Disk faults a test can cause on any machine, as root too (CI runs as root, and
 * root reads and writes whatever the permission bits say).
 */
namespace FileFaults {

// For its scope the kernel refuses every byte past `bytes` of a file, as a full
// disk refuses the flush of a write: write() fails (EFBIG) instead of the
// process being stopped by SIGXFSZ.
class FullDisk
{
public:
    explicit FullDisk(rlim_t bytes = 0)
    {
        getrlimit(RLIMIT_FSIZE, &m_old);
        m_oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{bytes, m_old.rlim_max};
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FullDisk()
    {
        setrlimit(RLIMIT_FSIZE, &m_old);
        std::signal(SIGXFSZ, m_oldHandler);
    }
    FullDisk(const FullDisk &) = delete;
    FullDisk &operator=(const FullDisk &) = delete;

private:
    rlimit m_old{};
    void (*m_oldHandler)(int) = nullptr;
};

// For its scope file access is checked as the user "nobody" when the test runs
// as root, so that permission bits take effect; the files stay root's.
class WithoutRootRights
{
public:
    WithoutRootRights()
    {
        if (geteuid() != 0)
            return;
        m_wasRoot = true;
        [[maybe_unused]] const int group = setegid(kNobody);
        [[maybe_unused]] const int user = seteuid(kNobody);
    }
    ~WithoutRootRights()
    {
        if (m_wasRoot) {
            [[maybe_unused]] const int user = seteuid(0);
            [[maybe_unused]] const int group = setegid(0);
        }
    }
    WithoutRootRights(const WithoutRootRights &) = delete;
    WithoutRootRights &operator=(const WithoutRootRights &) = delete;

private:
    static constexpr uid_t kNobody = 65534;
    bool m_wasRoot = false;
};

// The folders down to a test's files must be searchable by "nobody" for a
// permission on the file itself to be what decides.
inline bool openToOthers(const QString &folder)
{
    return QFile::setPermissions(folder,
                                 QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                     QFile::ReadOther | QFile::ExeOther);
}

} // namespace FileFaults
