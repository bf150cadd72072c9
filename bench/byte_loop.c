/* The floor of a replacement where every byte is an occurrence: a loop over the bytes that
 * writes "bb" for each "a" and every other byte as it is, reading and writing blocks of
 * 256 KiB. It knows its search text at compile time and never looks further than one byte, so it
 * is what the job costs without a search. bench/run.sh compiles and times it.
 *
 * Usage: byte-loop SOURCE TARGET   (TARGET is opened for writing and emptied, /dev/null too) */
#include <fcntl.h>
#include <unistd.h>

static const char* const kProgram = "byte-loop";
#include "floor_io.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        fprintf(stderr, "usage: byte-loop SOURCE TARGET\n");
        return 2;
    }
    const int in = open(argv[1], O_RDONLY);
    if (in < 0) {
        fail("open", argv[1]);
    }
    const int out = open(argv[2], O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (out < 0) {
        fail("open", argv[2]);
    }
    static char block[kBlock];
    static char result[2 * kBlock]; /* each byte gives at most two */
    for (;;) {
        const ssize_t got = read(in, block, kBlock);
        if (got < 0) {
            fail("read", argv[1]);
        }
        if (got == 0) {
            break;
        }
        char* next = result;
        for (ssize_t i = 0; i < got; ++i) {
            if (block[i] == 'a') {
                *next++ = 'b';
                *next++ = 'b';
            } else {
                *next++ = block[i];
            }
        }
        writeAll(out, result, (size_t)(next - result), argv[2]);
    }
    if (close(out) != 0) {
        fail("close", argv[2]);
    }
    close(in);
    return 0;
}
