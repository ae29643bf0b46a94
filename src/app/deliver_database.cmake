# cmake -DQUIRANOVA=<program> -DPROGRAM_FOLDER=<folder> -P deliver_database.cmake
set(database "${PROGRAM_FOLDER}/DADOS/CONTROLE.FDB")
if(EXISTS "${database}" OR EXISTS "${PROGRAM_FOLDER}/dados/controle.fdb")
  return()
endif()
execute_process(COMMAND "${QUIRANOVA}" --create-database "${database}"
                RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "quiranova --create-database failed (${result})")
endif()
