/* What the two floors written in C share: a failed call ends the program with the file's name,
 * and a block is written whole. Each program defines kProgram, its name in messages. */
#include <stdio.h>
#include <stdlib.h>
#include <unistd.h>

enum { kBlock = 256 * 1024 };

static void fail(const char* what, const char* name) {
    perror(name);
    fprintf(stderr, "%s: %s failed\n", kProgram, what);
    exit(1);
}

static void writeAll(int fd, const char* data, size_t size, const char* name) {
    while (size > 0) {
        const ssize_t written = write(fd, data, size);
        if (written < 0) {
            fail("write", name);
        }
        data += written;
        size -= (size_t)written;
    }
}
