# SPDX-License-Identifier: Apache-2.0
# Settings of the build; each can be overridden at run time by the environment variable of the same name.
set(QUORIN_PRODUCT_NAME "Quorin ABC" CACHE STRING "Product name shown to the user")
set(QUORIN_VERSION "${PROJECT_VERSION}" CACHE STRING "Version text")
set(QUORIN_ACCOUNT_TW_URL "http://127.0.0.1:8765" CACHE STRING "Account service base URL, TW edition")
set(QUORIN_ACCOUNT_CN_URL "http://127.0.0.1:8765" CACHE STRING "Account service base URL, CN edition")
set(QUORIN_CLIENT_ID "" CACHE STRING "13-character client identifier of the account service")
set(QUORIN_WEBSITE_URL "https://quorin.org/" CACHE STRING "Publisher web site opened by the information screen")
set(QUORIN_DEFAULT_EDITION "tw" CACHE STRING "Edition when --edition is not given (tw or cn)")
# The tests' default asset tree is this build's; a build without tests (the package build) keeps
# its build path out of the programs.
if(QUORIN_BUILD_TESTS)
  set(QUORIN_TEST_ASSETS "${PROJECT_BINARY_DIR}/assets")
else()
  set(QUORIN_TEST_ASSETS "")
endif()
configure_file(${CMAKE_CURRENT_LIST_DIR}/build_settings.h.in ${PROJECT_BINARY_DIR}/generated/build_settings.h @ONLY)
