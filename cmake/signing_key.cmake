# The public key that verifies signed configuration. Without one, a development pair is made.

# Makes keys/NAME.pem and keys/NAME.pub in the build folder, once.
function(gsk_key_pair name bits)
  set(stem "${PROJECT_BINARY_DIR}/keys/${name}")
  if(NOT EXISTS "${stem}.pub")
    file(MAKE_DIRECTORY "${PROJECT_BINARY_DIR}/keys")
    execute_process(COMMAND_ERROR_IS_FATAL ANY COMMAND "${GSK_OPENSSL}" genpkey -quiet
      -algorithm RSA -pkeyopt rsa_keygen_bits:${bits} -out "${stem}.pem")
    execute_process(COMMAND_ERROR_IS_FATAL ANY COMMAND "${GSK_OPENSSL}" pkey
      -in "${stem}.pem" -pubout -out "${stem}.pub")
  endif()
endfunction()

set(GSK_CONFIG_PUBLIC_KEY "" CACHE FILEPATH "PEM public key that verifies signed configuration")

if(GSK_CONFIG_PUBLIC_KEY)
  set(public_key "${GSK_CONFIG_PUBLIC_KEY}")
else()
  gsk_key_pair(config 2048)
  set(public_key "${PROJECT_BINARY_DIR}/keys/config.pub")
endif()

file(READ "${public_key}" GSK_CONFIG_PUBLIC_KEY_PEM)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${public_key}")
