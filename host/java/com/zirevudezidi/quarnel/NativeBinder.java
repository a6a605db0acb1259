package com.zirevudezidi.quarnel;

import java.io.File;
import java.io.IOException;
import java.lang.invoke.MethodType;
import java.lang.reflect.Method;
import java.lang.reflect.Modifier;
import java.util.ArrayList;
import java.util.Enumeration;
import java.util.List;
import java.util.jar.JarEntry;
import java.util.jar.JarFile;

/**
 * Lists the native methods of every class on the class path, so that the launcher can bind
 * each to the exported function of the same JNI name in the game library (the library is
 * part of the process, not loaded by Java).
 */
public final class NativeBinder {
    private NativeBinder() {}

    /** One entry per native method: JNI class name, method name, descriptor, symbol (tab-separated). */
    public static String[] nativeMethods() {
        List<String> found = new ArrayList<>();
        String classPath = System.getProperty("java.class.path", "");
        for (String entry : classPath.split(File.pathSeparator)) {
            if (entry.isEmpty()) {
                continue;
            }
            for (String className : classesIn(new File(entry))) {
                addNatives(className, found);
            }
        }
        return found.toArray(new String[0]);
    }

    private static List<String> classesIn(File entry) {
        List<String> names = new ArrayList<>();
        if (entry.isDirectory()) {
            collect(entry, "", names);
        } else if (entry.isFile()) {
            try (JarFile jar = new JarFile(entry)) {
                Enumeration<JarEntry> entries = jar.entries();
                while (entries.hasMoreElements()) {
                    String name = entries.nextElement().getName();
                    if (name.endsWith(".class") && !name.endsWith("module-info.class")) {
                        names.add(name.substring(0, name.length() - 6));
                    }
                }
            } catch (IOException e) {
                // Not a jar: nothing of ours to bind there.
            }
        }
        return names;
    }

    private static void collect(File dir, String prefix, List<String> names) {
        File[] children = dir.listFiles();
        if (children == null) {
            return;
        }
        for (File child : children) {
            if (child.isDirectory()) {
                collect(child, prefix + child.getName() + "/", names);
            } else if (child.getName().endsWith(".class")) {
                String name = child.getName();
                names.add(prefix + name.substring(0, name.length() - 6));
            }
        }
    }

    private static void addNatives(String jniName, List<String> found) {
        Class<?> type;
        try {
            type = Class.forName(jniName.replace('/', '.'), false, NativeBinder.class.getClassLoader());
        } catch (ClassNotFoundException | LinkageError e) {
            return;
        }
        for (Method method : type.getDeclaredMethods()) {
            if (!Modifier.isNative(method.getModifiers())) {
                continue;
            }
            String descriptor = MethodType.methodType(method.getReturnType(), method.getParameterTypes())
                                        .toMethodDescriptorString();
            String symbol = "Java_" + mangle(jniName) + "_" + mangle(method.getName());
            found.add(jniName + "\t" + method.getName() + "\t" + descriptor + "\t" + symbol);
        }
    }

    /** The JNI short-name mangling of a class or method name. */
    static String mangle(String name) {
        StringBuilder out = new StringBuilder();
        for (int i = 0; i < name.length(); i++) {
            char c = name.charAt(i);
            if (c == '/' || c == '.') {
                out.append('_');
            } else if (c == '_') {
                out.append("_1");
            } else if (c == ';') {
                out.append("_2");
            } else if (c == '[') {
                out.append("_3");
            } else if (c < 128 && Character.isLetterOrDigit(c)) {
                out.append(c);
            } else {
                out.append(String.format("_0%04x", (int) c));
            }
        }
        return out.toString();
    }
}
