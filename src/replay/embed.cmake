# Writes the bytes of IN as the array kMessageResource of namespace kv::replay into OUT.
file(READ ${IN} bytes HEX)
string(LENGTH "${bytes}" length)
math(EXPR size "${length} / 2")
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," array "${bytes}")
file(WRITE ${OUT} "#include <cstddef>\nnamespace kv::replay {\nextern const unsigned char kMessageResource[] = {${array}};\nextern const std::size_t kMessageResourceSize = ${size};\n}\n")
