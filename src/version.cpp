// Identifies the build of the game library to the host and to crash reports.
extern "C" __attribute__((visibility("default"))) const char* quarnel_version() {
    return "0.1";
}
