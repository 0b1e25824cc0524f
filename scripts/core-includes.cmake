# Fails when a core source file under SRC (every file but the windows ones: base name starting with
# "Form" or ending with "Widget", "Window" or "Printer") includes a widget or print-support header, or a
# header of the windows library.
file(GLOB_RECURSE files "${SRC}/*.cpp" "${SRC}/*.h")
list(FILTER files EXCLUDE REGEX "/(Form[^/]*|[^/]*(Widget|Window|Printer))\\.(cpp|h)$")
list(FILTER files EXCLUDE REGEX "/src/main\\.cpp$")
set(bad "")
foreach(f IN LISTS files)
  file(STRINGS "${f}" hits REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"](QtWidgets|QtPrintSupport|Q(Widget|Application|MessageBox|FileDialog|Dialog|MainWindow|Mdi[A-Za-z]*|Label|LineEdit|PlainTextEdit|TextEdit|PushButton|ComboBox|ListWidget|Frame|GroupBox|ScrollBar|Printer|PrinterInfo|PrintDialog)[>\"])")
  file(STRINGS "${f}" windows REGEX "^[ \t]*#[ \t]*include[ \t]*\"([^\"]*/)?(Form[^/\"]*|[^/\"]*(Widget|Window|Printer))\\.h\"")
  foreach(h IN LISTS hits windows)
    string(APPEND bad "\n  ${f}: ${h}")
  endforeach()
endforeach()
if(bad)
  message(FATAL_ERROR "Core files include window headers:${bad}")
endif()
