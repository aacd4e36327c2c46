/* The plain way to write each batch program in C, which the whole-program
 * benchmark (programs.py) times the programs against: scanf for every
 * number, printf for every prompt and console line, fprintf for every
 * report line, the machine's divide, and an fflush of every stream before
 * every read.  That flush is the programs' rule, kept the plain way: the
 * prompt must show, and nothing finished may be lost while the program
 * waits; a program reading with scanf cannot tell whether the read will
 * wait, so it flushes each time.
 *
 * Its argument names the program whose dialogue it plays: the same
 * prompts, console lines and report lines (CR LF line ends, the same
 * bytes), so that both write as much as the other.  It checks nothing
 * that the batches of the benchmark do not need. */
#include <stdio.h>
#include <string.h>

static int ask(const char *prompt, unsigned i, const char *pattern,
               unsigned *a, unsigned *b) {
  printf(prompt, i);
  fflush(NULL);
  return scanf(pattern, a, b) == (b != NULL ? 2 : 1);
}

int main(int argc, char **argv) {
  const char *program = argc > 1 ? argv[1] : "divprompt";
  int slash = strcmp(program, "divbatch") == 0 ||
              strcmp(program, "divslash") == 0;
  const char *name = slash ? "reponse.txt"
                     : strcmp(program, "divstream") == 0 ? "solution.txt"
                                                         : "resultats.txt";
  FILE *report = fopen(name, "w");
  const char *prompt;
  unsigned count, i, a, b, q, r, total_q = 0, total_r = 0;
  if (report == NULL) {
    perror(name);
    return 1;
  }
  if (strcmp(program, "divbatch") == 0) {
    prompt = "Entrer le nombre de division a effectuer\n";
  } else if (strcmp(program, "divslash") == 0) {
    prompt = " \n Veuillez entrer le nombre de division a faire :";
  } else if (strcmp(program, "divstream") == 0) {
    prompt = "Entrez le nombre de divisions a effectuer: ";
  } else if (strcmp(program, "divtotal") == 0) {
    prompt = "Entrez le nombre de divisions a effectuer : \t ";
  } else {
    prompt = "Entrez le nombre de divisions \303\240 effectuer : ";
  }
  if (!ask(prompt, 0, "%u", &count, NULL)) return 1;
  if (strcmp(program, "divbatch") == 0)
    printf("Entrer la ou les divisions a effectuer de la facon suivante: "
           "a/b\n");
  for (i = 1; i <= count; ++i) {
    int ok;
    if (strcmp(program, "divbatch") == 0) {
      ok = ask("", i, "%u / %u", &a, &b);
    } else if (strcmp(program, "divslash") == 0) {
      ok = ask(" \n Veuillez entrer la ou les divisions a faire sous le "
               "format a/b:\n", i, "%u/%u", &a, &b);
    } else if (strcmp(program, "divstream") == 0) {
      ok = ask("Entrez le dividende et le diviseur pour la division %u: ", i,
               "%u %u", &a, &b);
    } else if (strcmp(program, "divtotal") == 0) {
      ok = ask("Division %u : Entrez le dividende ( 0 - 65535 ) et le "
               "diviseur ( 1 - 65535 ) separes par un espace : ",
               i, "%u %u", &a, &b);
    } else {
      ok = ask("Division %u: Entrez le dividende (entre 0 et 65535) : ", i,
               "%u", &a, NULL) &&
           ask("Division %u: Entrez le diviseur (entre 1 et 65535) : ", i,
               "%u", &b, NULL);
    }
    if (!ok || b == 0) return 1;
    q = a / b;
    r = a % b;
    if (strcmp(program, "divbatch") == 0) {
      fprintf(report, "Division %u: %u/%u = %u reste %u\r\n", i, a, b, q, r);
    } else if (strcmp(program, "divslash") == 0) {
      fprintf(report, "\r\nDivision %u: %u / %u = %u reste %u", i - 1, a, b,
              q, r);
    } else if (strcmp(program, "divstream") == 0) {
      fprintf(report, "Division %u: %u / %u = %u reste %u\r\n", i, a, b, q,
              r);
    } else if (strcmp(program, "divtotal") == 0) {
      printf("Division %u : %u / %u = %u reste %u \n", i, a, b, q, r);
      fprintf(report, "Division %u : %u / %u  = %u  reste %u \r\n ", i, a, b,
              q, r);
      total_q += q;
      total_r += r;
    } else {
      fprintf(report, "Division %u: %u / %u = %u reste %u\r\n", i, a, b, q,
              r);
    }
  }
  if (fclose(report) != 0) return 1;
  if (strcmp(program, "divtotal") == 0) {
    printf("RESULTAT FINAL : Quotient = %u \t \t Reste = %u \n", total_q,
           total_r);
    printf("Les resultats ont ete enregistres dans le fichier "
           "'resultats.txt'. \n");
  } else if (strcmp(program, "divprompt") == 0) {
    printf("Les r\303\251sultats ont \303\251t\303\251 \303\251crits dans le "
           "fichier 'resultats.txt'.\n");
  }
  return 0;
}
