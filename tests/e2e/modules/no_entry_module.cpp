// A shared object under the window module's name that has no entry point: some other library.
extern "C" __attribute__((visibility("default"))) int some_other_library_function() {
    return 0;
}
