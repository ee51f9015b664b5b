namespace lumivo {
const char* Version() { return LUMIVO_VERSION; }
}  // namespace lumivo
