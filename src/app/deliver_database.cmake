# cmake -DQUIRANOVA=<program> -DPROGRAM_FOLDER=<folder> -P deliver_database.cmake
set(database "${PROGRAM_FOLDER}/DADOS/CONTROLE.FDB")
if(EXISTS "${database}" OR EXISTS "${PROGRAM_FOLDER}/dados/controle.fdb")
  return()
endif()
# The engine's lock files in a folder of the build's own: the machine-wide one
# can be held up by any other Firebird process of the machine.
get_filename_component(lock_folder "${PROGRAM_FOLDER}/../firebird-lock/deliver" ABSOLUTE)
file(MAKE_DIRECTORY "${lock_folder}")
set(ENV{FIREBIRD_LOCK} "${lock_folder}")
execute_process(COMMAND "${QUIRANOVA}" --create-database "${database}"
                RESULT_VARIABLE result TIMEOUT 300)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "quiranova --create-database failed (${result})")
endif()
