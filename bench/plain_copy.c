/* The floor of a replacement that writes a new file: read the source in blocks of 256 KiB,
 * write them unchanged to a new file beside the target, flush it to disk and rename it over the
 * target. No search, no checks beyond the system calls'. bench/run.sh compiles and times it.
 *
 * Usage: plain-copy SOURCE TARGET   (SOURCE and TARGET may be the same file) */
#include <fcntl.h>
#include <string.h>
#include <unistd.h>

static const char* const kProgram = "plain-copy";
#include "floor_io.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        fprintf(stderr, "usage: plain-copy SOURCE TARGET\n");
        return 2;
    }
    const char* source = argv[1];
    const char* target = argv[2];
    char* temporary = malloc(strlen(target) + 5);
    if (temporary == NULL) {
        fail("malloc", target);
    }
    strcpy(temporary, target);
    strcat(temporary, ".tmp");
    const int in = open(source, O_RDONLY);
    if (in < 0) {
        fail("open", source);
    }
    const int out = open(temporary, O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (out < 0) {
        fail("open", temporary);
    }
    static char block[kBlock];
    for (;;) {
        const ssize_t got = read(in, block, kBlock);
        if (got < 0) {
            fail("read", source);
        }
        if (got == 0) {
            break;
        }
        writeAll(out, block, (size_t)got, temporary);
    }
    if (fsync(out) != 0) {
        fail("fsync", temporary);
    }
    if (close(out) != 0) {
        fail("close", temporary);
    }
    close(in);
    if (rename(temporary, target) != 0) {
        fail("rename", target);
    }
    free(temporary);
    return 0;
}
