# The private session bus of the tests and the benchmarks (./test, the tests
# with a bus of their own, the journeys, benchmarks/app-vs-browser): the
# system's services less the desktop portal. Installed for the one journey
# that asks for it, the portal would answer the tests that expect none, slowly
# as its backend finds no screen, and start in the middle of a measured start.
set(private_bus_services ${PROJECT_BINARY_DIR}/bus-services)
file(REMOVE_RECURSE ${private_bus_services})
file(MAKE_DIRECTORY ${private_bus_services})
file(GLOB system_services /usr/share/dbus-1/services/*.service)
foreach(service ${system_services})
    get_filename_component(name ${service} NAME)
    if(NOT name MATCHES "^org\\.freedesktop\\.portal\\.")
        file(CREATE_LINK ${service} ${private_bus_services}/${name} SYMBOLIC)
    endif()
endforeach()
set(VEZARU_TEST_BUS_CONFIG ${PROJECT_BINARY_DIR}/session-bus.conf)
configure_file(${CMAKE_CURRENT_LIST_DIR}/session-bus.conf.in ${VEZARU_TEST_BUS_CONFIG} @ONLY)
