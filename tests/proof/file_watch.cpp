// dyadra_file_watch: reports which files under a folder a program opens,
// writes and creates, as the kernel sees it (inotify), so a test can tell
// whether the game got as far as reading a file without tracing the game.
//
//   dyadra_file_watch FOLDER        one line per event on standard output:
//       ready                       (once every folder is watched)
//       open Levels/Level01.json
//       write config.ini            (closed after writing)
//       create config.ini.tmp
//       move config.ini             (renamed into place)
//
// Folders made after the start are watched as they appear. Runs until killed.
#include <limits.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <string>

namespace {

constexpr uint32_t kMask = IN_OPEN | IN_CLOSE_WRITE | IN_CREATE | IN_MOVED_TO;

int watcher = -1;
std::map<int, std::string> folders; // watch descriptor -> folder relative to the root

void Watch(const std::filesystem::path& root, const std::string& relative) {
    const std::filesystem::path folder = relative.empty() ? root : root / relative;
    const int wd = inotify_add_watch(watcher, folder.c_str(), kMask);
    if (wd < 0) {
        std::fprintf(stderr, "dyadra_file_watch: cannot watch %s\n", folder.c_str());
        return;
    }
    folders[wd] = relative;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
        if (entry.is_directory(ec) && !entry.is_symlink(ec))
            Watch(root, relative.empty() ? entry.path().filename().string()
                                         : relative + "/" + entry.path().filename().string());
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: dyadra_file_watch FOLDER\n");
        return 2;
    }
    const std::filesystem::path root = argv[1];
    watcher = inotify_init1(IN_CLOEXEC);
    if (watcher < 0) {
        std::perror("dyadra_file_watch: inotify_init1");
        return 1;
    }
    Watch(root, "");
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    std::printf("ready\n");

    alignas(inotify_event) char buffer[64 * (sizeof(inotify_event) + NAME_MAX + 1)];
    for (;;) {
        const ssize_t n = read(watcher, buffer, sizeof buffer);
        if (n <= 0) return n == 0 ? 0 : 1;
        for (char* p = buffer; p < buffer + n;) {
            const auto* event = reinterpret_cast<const inotify_event*>(p);
            p += sizeof(inotify_event) + event->len;
            const auto folder = folders.find(event->wd);
            if (folder == folders.end()) continue;
            std::string path = event->len > 0 ? event->name : "";
            if (!folder->second.empty()) path = path.empty() ? folder->second : folder->second + "/" + path;
            if (event->mask & IN_ISDIR) {
                if (event->mask & (IN_CREATE | IN_MOVED_TO)) Watch(root, path);
                continue;
            }
            const char* what = (event->mask & IN_OPEN)          ? "open"
                               : (event->mask & IN_CLOSE_WRITE) ? "write"
                               : (event->mask & IN_CREATE)      ? "create"
                                                                : "move";
            std::printf("%s %s\n", what, path.c_str());
        }
    }
}
