# Sourced: the version stands in src/zifora.cpp's VERSION only.

# zifora_version ROOT: the plugin's version from ROOT/src/zifora.cpp.
zifora_version() {
  sed -n 's/^static const char \*VERSION *= *"\([^"]*\)";.*/\1/p' "$1/src/zifora.cpp"
}
