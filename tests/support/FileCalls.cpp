/*
 * Puts a counter in front of the wrapped file calls: each wrapper reports to fileCall() and then
 * makes the real call. The two arming functions reset the shared counter, so n is counted from the
 * moment of arming.
 */
#include "tests/support/FileCalls.h"

#include <sys/types.h>
#include <unistd.h>

#include <csignal>

namespace {

std::size_t calls = 0, killAt = 0, stopAt = 0;

void fileCall() {
    // Counting comes before comparing, so a target of 0 never matches. With killAt 3, two calls
    // take effect and the third is never made.
    if (++calls == killAt) _exit(killedStatus);
    if (calls == stopAt) std::raise(SIGSTOP);
}

}  // namespace

void killAtFileCall(std::size_t n) {
    calls = 0;
    killAt = n;
    stopAt = 0;
}

void stopAtFileCall(std::size_t n) {
    // Arming one mode disarms the other, so at most one target is set.
    calls = 0;
    killAt = 0;
    stopAt = n;
}

std::size_t fileCalls() {
    return calls;
}

extern "C" {
int __real_mkostemp(char* pattern, int flags);
ssize_t __real_write(int fd, const void* bytes, size_t count);
int __real_fsync(int fd);
int __real_rename(const char* from, const char* to);
int __real_unlink(const char* path);
int __real_remove(const char* path);
int __real_link(const char* from, const char* to);

int __wrap_mkostemp(char* pattern, int flags) {
    fileCall();
    return __real_mkostemp(pattern, flags);
}

ssize_t __wrap_write(int fd, const void* bytes, size_t count) {
    fileCall();
    return __real_write(fd, bytes, count);
}

int __wrap_fsync(int fd) {
    fileCall();
    return __real_fsync(fd);
}

int __wrap_rename(const char* from, const char* to) {
    fileCall();
    return __real_rename(from, to);
}

int __wrap_unlink(const char* path) {
    fileCall();
    return __real_unlink(path);
}

int __wrap_remove(const char* path) {
    fileCall();
    return __real_remove(path);
}

int __wrap_link(const char* from, const char* to) {
    fileCall();
    return __real_link(from, to);
}
}
