// The two functions of the mathematics library that the C++ runtime's number conversions name:
// they read the rounding mode and, where it is not to nearest, set it for a conversion and back.
// The conversions that the program uses (std::from_chars and std::to_chars for double) reach
// neither, and the linker drops the parts that do, but it decides which shared libraries the
// program needs before that: without these definitions it would record the mathematics library,
// and every start would load it for nothing, a twentieth of a short run. They are complete all
// the same (each a read or a write of the processor's control registers), and the executable
// does not export them: a library loaded later (the window module, Qt) keeps the C library's.
#include <cfenv>

#if defined(__x86_64__)

namespace {

// The rounding-mode bits in the x87 control word; the FE_ values are these bits themselves.
constexpr unsigned kX87RoundingBits = 0x0c00;
// In the SSE control register (MXCSR) the same two bits lie three places higher.
constexpr int kSseRoundingShift = 3;

}  // namespace

extern "C" int fegetround() noexcept {
    unsigned short control = 0;
    __asm__ volatile("fnstcw %0" : "=m"(control));
    return static_cast<int>(control & kX87RoundingBits);
}

// Both units round alike, as the C library sets them: long double computes on the x87 unit,
// float and double on SSE.
extern "C" int fesetround(int mode) noexcept {
    if ((static_cast<unsigned>(mode) & ~kX87RoundingBits) != 0) {
        return 1;  // not one of the four modes
    }
    unsigned short control = 0;
    __asm__ volatile("fnstcw %0" : "=m"(control));
    control =
        static_cast<unsigned short>((control & ~kX87RoundingBits) | static_cast<unsigned>(mode));
    __asm__ volatile("fldcw %0" : : "m"(control));
    unsigned sse = 0;
    __asm__ volatile("stmxcsr %0" : "=m"(sse));
    sse = (sse & ~(kX87RoundingBits << kSseRoundingShift)) |
          (static_cast<unsigned>(mode) << kSseRoundingShift);
    __asm__ volatile("ldmxcsr %0" : : "m"(sse));
    return 0;
}

#elif defined(__aarch64__)

namespace {

// The rounding-mode bits (RMode) of the floating-point control register; the FE_ values are
// these bits themselves.
constexpr unsigned long kRoundingBits = 3ul << 22;

}  // namespace

extern "C" int fegetround() noexcept {
    unsigned long control = 0;
    __asm__ volatile("mrs %0, fpcr" : "=r"(control));
    return static_cast<int>(control & kRoundingBits);
}

extern "C" int fesetround(int mode) noexcept {
    if ((static_cast<unsigned long>(mode) & ~kRoundingBits) != 0) {
        return 1;  // not one of the four modes
    }
    unsigned long control = 0;
    __asm__ volatile("mrs %0, fpcr" : "=r"(control));
    control = (control & ~kRoundingBits) | static_cast<unsigned long>(mode);
    __asm__ volatile("msr fpcr, %0" : : "r"(control));
    return 0;
}

#endif
