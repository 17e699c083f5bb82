# The public key that verifies signed configuration. Without one, a development pair is made.

set(GSK_CONFIG_PUBLIC_KEY "" CACHE FILEPATH "PEM public key that verifies signed configuration")

if(GSK_CONFIG_PUBLIC_KEY)
  set(public_key "${GSK_CONFIG_PUBLIC_KEY}")
else()
  set(private_key "${PROJECT_BINARY_DIR}/keys/config.pem")
  set(public_key "${PROJECT_BINARY_DIR}/keys/config.pub")
  if(NOT EXISTS "${public_key}")
    file(MAKE_DIRECTORY "${PROJECT_BINARY_DIR}/keys")
    execute_process(COMMAND_ERROR_IS_FATAL ANY COMMAND "${GSK_OPENSSL}" genpkey -quiet
      -algorithm RSA -pkeyopt rsa_keygen_bits:2048 -out "${private_key}")
    execute_process(COMMAND_ERROR_IS_FATAL ANY COMMAND "${GSK_OPENSSL}" pkey
      -in "${private_key}" -pubout -out "${public_key}")
  endif()
endif()

file(READ "${public_key}" GSK_CONFIG_PUBLIC_KEY_PEM)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${public_key}")
