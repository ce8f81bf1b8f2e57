# Removes every file the last `cmake --install` of this build tree installed, as its
# install_manifest.txt lists them; folders are left, since others may share them.
if(NOT EXISTS install_manifest.txt)
  message(FATAL_ERROR "No hay install_manifest.txt: este árbol de compilación no se ha instalado.")
endif()
file(STRINGS install_manifest.txt installed)
foreach(file IN LISTS installed)
  if(EXISTS "${file}" OR IS_SYMLINK "${file}")
    message(STATUS "Se elimina ${file}")
    file(REMOVE "${file}")
  endif()
endforeach()
