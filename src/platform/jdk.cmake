# Finds the JDK of Debian's packages (the one whose javac is on the PATH) for jni.h,
# libjvm and the Java compiler. Included by src/platform, host and tests/bridge.
find_package(Java 17 REQUIRED COMPONENTS Development)
if(NOT JAVA_HOME AND NOT DEFINED ENV{JAVA_HOME})
  # FindJNI does not search the JDK javac belongs to; point it there.
  get_filename_component(quarnel_javac "${Java_JAVAC_EXECUTABLE}" REALPATH)
  get_filename_component(quarnel_jdk_bin "${quarnel_javac}" DIRECTORY)
  get_filename_component(JAVA_HOME "${quarnel_jdk_bin}" DIRECTORY)
  set(JAVA_HOME "${JAVA_HOME}" CACHE PATH "The JDK that builds and hosts the Java classes")
endif()
find_package(JNI REQUIRED COMPONENTS JVM)
