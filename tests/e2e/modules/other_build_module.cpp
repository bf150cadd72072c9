// A window module as another build of trelvo would make it: the same entry point and table, a
// build of its own. The program must refuse it without calling into it.
#include "app/seam/window_module.h"

extern "C" __attribute__((visibility("default"))) const trelvo::WindowModuleTable*
trelvo_window_module() {
    static const trelvo::WindowModuleTable table{
        trelvo::kWindowModuleInterface, "trelvo 0.9.9 another compiler", nullptr, nullptr, nullptr};
    return &table;
}
