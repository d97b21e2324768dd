# Sourced: the version stands in src/vdr/zifora.cpp's VERSION only.

# zifora_version ROOT: the plugin's version from ROOT/src/vdr/zifora.cpp.
zifora_version() {
  sed -n 's/^static const char \*VERSION *= *"\([^"]*\)";.*/\1/p' "$1/src/vdr/zifora.cpp"
}
